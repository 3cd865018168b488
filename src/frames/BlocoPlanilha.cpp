/*
 * Implements the base worksheet panel and a registry of panel factories. The panel is a bold title
 * bar over a padded body layout; its read-only state disables every child widget except the title.
 * The registry is keyed by class name, guarded by a mutex, and its lookups ignore case and
 * surrounding spaces.
 */
#include "frames/BlocoPlanilha.h"

#include "frames/BlocoPlanilhaPadrao01.h"

#include <QHash>
#include <QLabel>
#include <QMutex>
#include <QVBoxLayout>

TFBlocoPlanilha::TFBlocoPlanilha(QWidget *parent) : QFrame(parent)
{
    setFrameShape(QFrame::StyledPanel);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    FTitulo = new QLabel(this);
    FTitulo->setObjectName(QStringLiteral("lblTituloBloco"));
    FTitulo->setAutoFillBackground(true);
    FTitulo->setMargin(4);
    QFont fonte = FTitulo->font();
    fonte.setBold(true);
    FTitulo->setFont(fonte);
    layout->addWidget(FTitulo);
    FCorpo = new QVBoxLayout;
    FCorpo->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(FCorpo);
    // Starts editable, which also gives the title bar the Base background. The title stays empty
    // until setContexto.
    doSomenteLeitura(false);
}

TFBlocoPlanilha::~TFBlocoPlanilha() = default;

void TFBlocoPlanilha::setContexto(const TContextoBlocoPlanilha &Contexto)
{
    FContexto = Contexto;
    FTitulo->setText(FSomenteLeitura ? Contexto.Titulo + QStringLiteral(" - Somente Leitura") : Contexto.Titulo);
}

void TFBlocoPlanilha::IniciarBloco() {}

bool TFBlocoPlanilha::ExecutaAntesGravarPlanilha(const TRecDadosTabulacao &, bool)
{
    return true;
}

void TFBlocoPlanilha::ExecutaAposGravarPlanilha(const TRecDadosTabulacao &, bool) {}

void TFBlocoPlanilha::doSomenteLeitura(bool Valor)
{
    FSomenteLeitura = Valor;
    // Only direct children are walked. Widgets placed in the body layout become children of this
    // frame, and Qt carries a parent's enabled state down to its descendants.
    for (QObject *filho : children())
        if (auto *w = qobject_cast<QWidget *>(filho); w && w != FTitulo)
            w->setEnabled(!Valor);
    QPalette paleta = FTitulo->palette();
    paleta.setColor(QPalette::Window, Valor ? palette().color(QPalette::Button) : palette().color(QPalette::Base));
    FTitulo->setPalette(paleta);
    FTitulo->setText(Valor ? FContexto.Titulo + QStringLiteral(" - Somente Leitura") : FContexto.Titulo);
}

namespace {
QMutex gMutexRegistro;
QHash<QString, TRegistroBlocosPlanilha::TFabrica> &registro()
{
    static QHash<QString, TRegistroBlocosPlanilha::TFabrica> r;
    return r;
}
} // namespace

void TRegistroBlocosPlanilha::Registrar(const QString &NomeClasse, TFabrica Fabrica)
{
    QMutexLocker trava(&gMutexRegistro);
    // insert replaces an earlier factory of the same name, which is why RegistrarPadrao may run
    // more than once.
    registro().insert(NomeClasse.toLower(), std::move(Fabrica));
}

TFBlocoPlanilha *TRegistroBlocosPlanilha::Criar(const QString &NomeClasse, QWidget *parent)
{
    TFabrica fabrica;
    {
        // The factory is copied out and called after the lock is released, so a factory that
        // itself registers or creates panels does not block on this non-recursive mutex.
        QMutexLocker trava(&gMutexRegistro);
        fabrica = registro().value(NomeClasse.trimmed().toLower());
    }
    return fabrica ? fabrica(parent) : nullptr;
}

void TRegistroBlocosPlanilha::RegistrarPadrao()
{
    Registrar(TFBlocoPlanilha_Padrao01::NomeClasse,
              [](QWidget *parent) -> TFBlocoPlanilha * { return new TFBlocoPlanilha_Padrao01(parent); });
}
