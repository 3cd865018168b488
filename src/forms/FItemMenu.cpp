/*
 * Builds the page frame of the console screens and a registry that maps a menu entry's form class
 * name to a factory for its screen. RegistrarTelasItemMenu fills the registry. CriarTela then
 * looks up the entry's FormClass and builds either the registered screen or a placeholder page,
 * setting its window title and caption from the entry. Registration must come before CriarTela is
 * used, or every entry gets the placeholder. Proteger runs a screen's action through
 * ExecutarProtegido under the page's current caption.
 */
#include "forms/FItemMenu.h"

#include "app/AcaoProtegida.h"
#include "forms/FItemMenuCadastroStatusAtendimento.h"
#include "forms/FItemMenuCadastroTabulacao.h"
#include "forms/FItemMenuConfigCadastroRelatorios.h"
#include "forms/FItemMenuConfigCadastroHorarios.h"
#include "forms/FItemMenuConfigCadastroUsuario.h"
#include "forms/FItemMenuConfigDACs.h"
#include "forms/FItemMenuConfigPausaCampanha.h"
#include "forms/FItemMenuConfigPausas.h"
#include "forms/FItemMenuConfigPerfisAcesso.h"
#include "forms/FItemMenuConfigSipResponse.h"
#include "forms/FItemMenuConfigStatusLigacoes.h"
#include "forms/FItemMenuDesempenhoOperadores.h"
#include "forms/FItemMenuGestaoArquivos.h"
#include "forms/FItemMenuGrupoUsuario.h"
#include "forms/FItemMenuHorarioCampanha.h"
#include "forms/FItemMenuImportarArquivo.h"
#include "forms/FItemMenuImportacaoCampo.h"
#include "forms/FItemMenuLayoutImportacao.h"
#include "forms/FItemMenuLotesImportados.h"
#include "forms/FItemMenuRelatoriosPersonalizados.h"
#include "forms/FItemMenuUsuariosCampanha.h"
#include "forms/FItemMenuPerfilRenitencia.h"
#include "forms/FItemMenuRenitenciaDiscador.h"

#include <QHash>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// Function-local static: the registry is constructed on first use, so a registration made during
// any initialisation finds it ready.
QHash<QString, TFItemMenu::TCriarItemMenu> &Telas()
{
    static QHash<QString, TFItemMenu::TCriarItemMenu> telas;
    return telas;
}
} // namespace

TFItemMenu::TFItemMenu(QWidget *owner, const QString &Caption) : QWidget(owner)
{
    pnlTitulo = new QWidget(this);
    pnlTitulo->setAutoFillBackground(true);
    // The title bar takes the palette's highlight colours, so it follows the active theme.
    QPalette paleta = pnlTitulo->palette();
    paleta.setColor(QPalette::Window, paleta.color(QPalette::Highlight));
    paleta.setColor(QPalette::WindowText, paleta.color(QPalette::HighlightedText));
    pnlTitulo->setPalette(paleta);
    lblDescricao = new QLabel(Caption, pnlTitulo);
    lblDescricao->setAlignment(Qt::AlignCenter);
    QFont fonte = lblDescricao->font();
    fonte.setBold(true);
    // The title font is bold and 20% larger than the label's default; for example, 9 pt becomes
    // 10.8 pt.
    fonte.setPointSizeF(fonte.pointSizeF() * 1.2);
    lblDescricao->setFont(fonte);
    (new QVBoxLayout(pnlTitulo))->addWidget(lblDescricao);

    pnlCorpo = new QWidget(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pnlTitulo);
    layout->addWidget(pnlCorpo, 1);
}

void TFItemMenu::setCaption(const QString &Valor)
{
    if (!Valor.isEmpty())
        lblDescricao->setText(Valor);
}

QString TFItemMenu::getCaption() const { return lblDescricao->text(); }

// Uses the caption shown at call time, so a later setCaption changes the title that failures are
// reported under.
bool TFItemMenu::Proteger(const std::function<void()> &acao) { return ExecutarProtegido(getCaption(), acao); }

void TFItemMenu::RegistrarTela(const QString &FormClass, TCriarItemMenu Criar)
{
    // insert replaces any factory already registered under the same class name, so the last
    // registration wins.
    Telas().insert(FormClass, std::move(Criar));
}

TFItemMenu *TFItemMenu::CriarTela(QWidget *owner, const TRecItemMenu &Item)
{
    // For an unregistered class, value() returns an empty std::function, which tests false and
    // selects the placeholder page.
    const auto criar = Telas().value(Item.FormClass);
    TFItemMenu *tela = criar ? criar(owner, Item) : new TFItemMenuIndisponivel(owner, Item.Texto);
    // The window title is always Item.Texto. An empty Item.Caption leaves whatever title the
    // screen set itself, which for the placeholder is Item.Texto.
    tela->setWindowTitle(Item.Texto); // the page's caption
    tela->setCaption(Item.Caption);
    return tela;
}

const QString TFItemMenuIndisponivel::Texto = QStringLiteral("Esta tela ainda não está disponível nesta versão.");

TFItemMenuIndisponivel::TFItemMenuIndisponivel(QWidget *owner, const QString &Caption) : TFItemMenu(owner, Caption)
{
    // The placeholder body is a single centred label with the fixed Texto message.
    auto *aviso = new QLabel(Texto, pnlCorpo);
    aviso->setAlignment(Qt::AlignCenter);
    (new QVBoxLayout(pnlCorpo))->addWidget(aviso);
}

namespace {
// Factory for screens that are built from the owner alone; the menu entry is ignored.
template <typename TTela>
void Registrar(const char *FormClass)
{
    TFItemMenu::RegistrarTela(QLatin1String(FormClass),
                              [](QWidget *owner, const TRecItemMenu &) -> TFItemMenu * { return new TTela(owner); });
}
} // namespace

void RegistrarTelasItemMenu()
{
    Registrar<TFItemMenuConfigPausas>("TFItemMenuConfigPausas");
    Registrar<TFItemMenuConfigPausaCampanha>("TFItemMenuConfigPausaCampanha");
    Registrar<TFItemMenuConfigPerfisAcesso>("TFItemMenuConfigPerfisAcesso");
    Registrar<TFItemMenuConfigCadastroHorarios>("TFItemMenuConfigCadastroHorarios");
    Registrar<TFItemMenuConfigStatusLigacoes>("TFItemMenuConfigStatusLigacoes");
    Registrar<TFItemMenuConfigSipResponse>("TFItemMenuConfigSipResponse");
    Registrar<TFItemMenuConfigDACs>("TFItemMenuConfigDACs");
    Registrar<TFItemMenuHorarioCampanha>("TFItemMenuHorarioCampanha");
    Registrar<TFItemMenuConfigCadastroUsuario>("TFItemMenuConfigCadastroUsuario");
    Registrar<TFItemMenuUsuariosCampanha>("TFItemMenuUsuariosCampanha");
    Registrar<TFItemMenuCadastroTabulacao>("TFItemMenuCadastroTabulacao");
    Registrar<TFItemMenuCadastroStatusAtendimento>("TFItemMenuCadastroStatusAtendimento");
    Registrar<TFItemMenuImportarArquivo>("TFItemMenuImportarArquivo");
    Registrar<TFItemMenuLayoutImportacao>("TFItemMenuLayoutImportacao");
    Registrar<TFItemMenuImportacaoCampo>("TFItemMenuImportacaoCampo");
    Registrar<TFItemMenuLotesImportados>("TFItemMenuLotesImportados");
    Registrar<TFItemMenuGestaoArquivos>("TFItemMenuGestaoArquivos");
    Registrar<TFItemMenuRelatoriosPersonalizados>("TFItemMenuRelatoriosPersonalizados");
    Registrar<TFItemMenuDesempenhoOperadores>("TFItemMenuDesempenhoOperadores");
    Registrar<TFItemMenuConfigCadastroRelatoriosADM>("TFItemMenuConfigCadastroRelatoriosADM");
    Registrar<TFItemMenuConfigCadastroRelatoriosOperacional>("TFItemMenuConfigCadastroRelatoriosOperacional");
    Registrar<TFItemMenuPerfilRenitencia>("TFItemMenuPerfilRenitencia");
    Registrar<TFItemMenuRenitenciaDiscador>("TFItemMenuRenitenciaDiscador");
    // The user-group screen is the one factory here that reads the entry: it passes
    // idGrupoUsuario. It registers under TConsoleMenu::ClasseGrupoUsuario rather than a class-name
    // literal.
    TFItemMenu::RegistrarTela(TConsoleMenu::ClasseGrupoUsuario, [](QWidget *owner, const TRecItemMenu &Item) -> TFItemMenu * {
        return new TFItemMenuGrupoUsuario(owner, Item.idGrupoUsuario);
    });
}
