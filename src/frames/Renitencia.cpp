/*
 * Builds the retry-profile panel: a lookup combo bound to the active profiles and a grid of the
 * chosen profile's items, with id_Ativo shown as a check box and rows not marked "1" painted as
 * inactive. Carregar reads the profiles, sets the combo's key and reloads the items, and picking a
 * profile in the combo reloads them too. CarregarItens reads the current id from the lookup, so
 * the combo must be filled before the items are read.
 */
#include "frames/Renitencia.h"

#include "forms/ComboLookup.h"
#include "forms/GradeFuncoes.h"
#include "forms/ListaCadastro.h"

#include <QComboBox>
#include <QTableView>
#include <QVBoxLayout>

const QList<TDataSetModel::TColunaExibida> &TFRenitencia::ColunasItens()
{
    // Built once on first call and shared by every caller; each entry pairs a field name with its
    // header text.
    static const QList<TDataSetModel::TColunaExibida> colunas{
        {QStringLiteral("sta_Desc"), QStringLiteral("Resultado da Ligação")},
        {QStringLiteral("id_Ativo"), QStringLiteral("Ativo")},
        {QStringLiteral("ren_Agendar1_Calc"), QStringLiteral("1º Agendamento")},
        {QStringLiteral("ren_Agendar2_Calc"), QStringLiteral("2º Agendamento")},
        {QStringLiteral("ren_Agendar3_Calc"), QStringLiteral("3º Agendamento")},
        {QStringLiteral("pri_Desc"), QStringLiteral("Prioridade")},
        {QStringLiteral("ren_CiclaTelefone"), QStringLiteral("Ciclar Telefone")},
        {QStringLiteral("ren_QtdeMax_Calc"), QStringLiteral("Qtde Max.")},
        {QStringLiteral("TAB_DESC_GERAL"), QStringLiteral("Finaliza com")}};
    return colunas;
}

TFRenitencia::TFRenitencia(const QString &Caption, QWidget *parent) : QGroupBox(Caption, parent)
{
    cmbPerfil = new QComboBox(this);
    LookupPerfil = new TComboLookupDAO(cmbPerfil, &Perfis, QStringLiteral("ren_Desc"),
                                       QStringLiteral("id_PerfilRenitencia"));
    grdItens = new QTableView(this);
    MontarGradeCadastro(grdItens, &Itens, ColunasItens(), {QStringLiteral("ren_CiclaTelefone")});
    MontaCheckBoxDBGrid(grdItens, QStringLiteral("id_Ativo"), QStringLiteral("1"), QStringLiteral("2"));
    // Static so the pointer the painter returns stays valid after the constructor ends.
    static const TAmostraCor inativo{QStringLiteral("Item Inativo"), TFListaCadastro::CorInativo, QColor(Qt::black)};
    PintarLinhasDBGrid(grdItens, [](const TDataSet &ds, int linha, const QString &) -> const TAmostraCor * {
        const int ativo = ds.IndiceCampo(QStringLiteral("id_Ativo"));
        // A row is inactive when id_Ativo exists and holds anything but "1", e.g. "2"; when the
        // field is missing no row is painted.
        return ativo >= 0 && ds.getValor(linha, ativo).toString() != QLatin1String("1") ? &inativo : nullptr;
    });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(cmbPerfil);
    layout->addWidget(grdItens, 1);
    connect(cmbPerfil, &QComboBox::activated, this, [this] { CarregarItens(); });
    // Starts read-only; only setEdicao(true) lets the user pick another profile.
    setEdicao(false);
}

TFRenitencia::~TFRenitencia() = default;

void TFRenitencia::Carregar(qint64 idPerfilRenitencia)
{
    Perfis.Selecionar(0, TRegAtivo::atAtivo);
    // A non-positive id clears the combo with an empty key, so CarregarItens then finds no
    // profile.
    if (idPerfilRenitencia > 0)
        LookupPerfil->setKeyValueDBLookupComboBox(idPerfilRenitencia);
    else
        LookupPerfil->setKeyValueDBLookupComboBox(QString());
    CarregarItens();
}

qint64 TFRenitencia::getIdPerfilRenitencia()
{
    // toLongLong yields 0 when the combo holds no key or a non-numeric one.
    return LookupPerfil->getIdValueDBLookupComboBox().toLongLong();
}

void TFRenitencia::setEdicao(bool Valor)
{
    cmbPerfil->setEnabled(Valor);
}

void TFRenitencia::CarregarItens()
{
    const qint64 idPerfil = getIdPerfilRenitencia();
    // With no profile chosen, -1 is passed instead of 0, so the grid comes up empty.
    Itens.Selecionar(idPerfil > 0 ? idPerfil : -1);
}
