/*
 * Reads and updates the CRM row of one lead: ten text columns, the e-mail, birth date and sex, and
 * the numbered info, value and date columns. The column names are generated from array indexes, so
 * each field array lines up with its columns by position. Salvar only updates; it never inserts,
 * so the row must already exist.
 */
#include "data/leads/DaoCRMPlanilha.h"

#include "data/DaoApoio.h"
#include "data/FiltroSql.h"

namespace {

// The entry at index i names the column of the field at index i in Textos(). Both lists must keep
// the same length (ten) and the same order, since loading and saving pair them by index.
const QStringList ColunasTexto{QStringLiteral("crm_Codigo"),          QStringLiteral("crm_Nome"),
                               QStringLiteral("crm_CpfCnpj"),         QStringLiteral("crm_CodLeadFornecedor"),
                               QStringLiteral("crm_Fornecedor"),      QStringLiteral("crm_CodLeadOrigem"),
                               QStringLiteral("crm_Origem"),          QStringLiteral("crm_URL"),
                               QStringLiteral("crm_Obs"),             QStringLiteral("crm_Detalhes")};

QString colunaInfo(size_t i) { return QStringLiteral("crm_Info") + QString::number(i); }
// Value columns are not numbered by index: the i-th field maps to the column numbered
// NumerosValor[i].
QString colunaValor(size_t i) { return QStringLiteral("crm_Valor") + QString::number(TDaoCRMPlanilha::NumerosValor[i]); }
QString colunaData(size_t i) { return QStringLiteral("crm_Data") + QString::number(i); }

} // namespace

TDaoCRMPlanilha::TDaoCRMPlanilha(TDataModuleConexao *conexao) : TDAO(conexao)
{
    QuerySelect = QStringLiteral(" SELECT CRMP.* FROM <%CAMP>.CRMPlanilha CRMP WHERE 1 = 1 ");
}

int TDaoCRMPlanilha::Selecionar(const QString &idCRMPlanilha, const QString &idPlanilha)
{
    QStringList c;
    // Both arguments filter CRMP.id_Planilha, the lead's key, which Salvar also passes with the
    // key flag.
    FiltroSql::AdicionarId(c, QStringLiteral("CRMP.id_Planilha"), idCRMPlanilha);
    FiltroSql::AdicionarId(c, QStringLiteral("CRMP.id_Planilha"), idPlanilha);
    return ExecutarQuery(MontarSelecao(c));
}

std::array<QString *, 10> TDaoCRMPlanilha::Textos()
{
    return {&crm_Codigo,        &crm_Nome,   &crm_CpfCnpj, &crm_CodLeadFornecedor, &crm_Fornecedor,
            &crm_CodLeadOrigem, &crm_Origem, &crm_URL,     &crm_Obs,               &crm_Detalhes};
}

void TDaoCRMPlanilha::CarregarPropriedades()
{
    auto texto = [this](const QString &campo) { return FieldByName(campo).asString(); };
    const auto textos = Textos();
    for (int i = 0; i < ColunasTexto.size(); ++i)
        *textos[size_t(i)] = texto(ColunasTexto[i]);
    id_Planilha = FieldByName(QStringLiteral("id_Planilha")).asInteger();
    crm_DataNascimento = FieldByName(QStringLiteral("crm_DataNascimento")).asDateTime();
    crm_Email = NormalizarEmail(texto(QStringLiteral("crm_Email")));
    id_Sexo = IDToRegSexo(texto(QStringLiteral("id_Sexo")));
    for (size_t i = 0; i < crm_Info.size(); ++i)
        crm_Info[i] = texto(colunaInfo(i));
    for (size_t i = 0; i < crm_Valor.size(); ++i) {
        const TCampo campo = FieldByName(colunaValor(i));
        // A NULL column becomes an empty optional, so a missing value stays distinct from 0.
        crm_Valor[i] = campo.isNull() ? std::nullopt : std::optional<double>(campo.asFloat());
    }
    for (size_t i = 0; i < crm_Data.size(); ++i)
        crm_Data[i] = FieldByName(colunaData(i)).asDateTime();
    id_CRMListaGen1 = int(FieldByName(QStringLiteral("id_CRMListaGen1")).asInteger());
}

bool TDaoCRMPlanilha::Salvar()
{
    TComandoDML update(dmlUpdate, QStringLiteral("<%CAMP>.CRMPLANILHA"));
    const auto textos = Textos();
    for (int i = 0; i < ColunasTexto.size(); ++i)
        update.AddCampo(ColunasTexto[i], *textos[size_t(i)]);
    // The e-mail is normalised on both load and save. The field is overwritten first so the object
    // matches what is written.
    crm_Email = NormalizarEmail(crm_Email);
    update.AddCampo(QStringLiteral("crm_Email"), crm_Email);
    update.AddCampo(QStringLiteral("crm_DataNascimento"), crm_DataNascimento);
    update.AddCampo(QStringLiteral("id_Sexo"), DaoApoio::IdDe(id_Sexo));
    for (size_t i = 0; i < crm_Info.size(); ++i)
        update.AddCampo(colunaInfo(i), crm_Info[i]);
    for (size_t i = 0; i < crm_Valor.size(); ++i) {
        if (crm_Valor[i])
            update.AddCampo(colunaValor(i), *crm_Valor[i]);
        else
            update.AddCampo(colunaValor(i), QString());
    }
    for (size_t i = 0; i < crm_Data.size(); ++i)
        update.AddCampo(colunaData(i), crm_Data[i]);
    DaoApoio::AddIdOpcional(update, QStringLiteral("id_CRMListaGen1"), id_CRMListaGen1);
    update.AddCampo(QStringLiteral("id_Planilha"), id_Planilha, true);
    ExecutarComandoDML(update);
    // The result is true whenever execution returns here; no failure is reported through it.
    return true;
}
