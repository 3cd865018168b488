/*
 * Sets up the shared list for call results and adds two colour samples. In the three configuration
 * columns, a cell is painted "Não Configurado" when its row has no id_StatusLigacao_Conf value and
 * "Conf. Geral" otherwise. Every other column keeps its usual colours. Both samples are static
 * locals, so the painter can return their addresses.
 */
#include "forms/FItemMenuConfigStatusLigacoes.h"

namespace {
// The columns of the domain's configuration, coloured by whether the result has one.
const QStringList ColunasConfiguracao{QStringLiteral("sta_Permite_Tentativas"), QStringLiteral("sta_Permite_Agendamento"),
                                      QStringLiteral("sta_ExibirRelatorio")};
} // namespace

const TAmostraCor &TFItemMenuConfigStatusLigacoes::AmostraNaoConfigurado()
{
    static const TAmostraCor amostra{QStringLiteral("Não Configurado"), QColor(255, 242, 204), Qt::black};
    return amostra;
}

const TAmostraCor &TFItemMenuConfigStatusLigacoes::AmostraConfGeral()
{
    static const TAmostraCor amostra{QStringLiteral("Conf. Geral"), QColor(217, 236, 236), Qt::black};
    return amostra;
}

TFItemMenuConfigStatusLigacoes::TFItemMenuConfigStatusLigacoes(QWidget *owner)
    : TFItemMenuCadastro(owner, QStringLiteral("Resultados das Ligações"))
{
    TDefinicaoListaCadastro d;
    d.Titulo = QStringLiteral("Lista de Resultado das Ligações Disponíveis (Geral)");
    d.Dao = &Status;
    d.Colunas = {{QStringLiteral("id_StatusLigacao"), QStringLiteral("Cód. Result.")},
                 {QStringLiteral("sta_Desc"), QStringLiteral("Descrição")},
                 {QStringLiteral("sta_Prestadora"), QStringLiteral("Prestadora")},
                 {QStringLiteral("sta_Permite_Tentativas"), QStringLiteral("Tentativas")},
                 {QStringLiteral("sta_Permite_Agendamento"), QStringLiteral("Agenda")},
                 {QStringLiteral("sta_ExibirRelatorio"), QStringLiteral("Relatório")},
                 {QStringLiteral("sta_CodigoPABX"), QStringLiteral("Cód. Pabx")},
                 {QStringLiteral("sta_DescCodigoPABX"), QStringLiteral("Info. Resultado PABX")}};
    // sta_Prestadora plus the shared configuration list. Because the painter reads the same list,
    // the painted columns and these check-box columns stay in step.
    d.CamposCheckBox = QStringList{QStringLiteral("sta_Prestadora")} + ColunasConfiguracao;
    d.CampoChave = QStringLiteral("id_StatusLigacao");
    d.CampoDescricao = QStringLiteral("sta_Desc");
    d.Selecionar = [this] { Status.Selecionar({}); };
    d.Legendas = {AmostraNaoConfigurado(), AmostraConfGeral()};
    d.Pintor = [](const TDataSet &ds, int linha, const QString &campo) -> const TAmostraCor * {
        // The comparison ignores case, so a column name differing only in letter case still counts
        // as a configuration column.
        if (!ColunasConfiguracao.contains(campo, Qt::CaseInsensitive))
            return nullptr;
        // When the dataset has no id_StatusLigacao_Conf field, the index is negative and every
        // configuration cell is painted as not configured.
        const int conf = ds.IndiceCampo(QStringLiteral("id_StatusLigacao_Conf"));
        return conf < 0 || ds.getValor(linha, conf).isNull() ? &AmostraNaoConfigurado() : &AmostraConfGeral();
    };
    Montar(std::move(d));
}
