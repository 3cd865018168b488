/*
 * Reads and writes the links between a call and a derivation in <%CAMP>.LigacaoDerivacao.
 * CriarNovaLigacaoDerivacao creates a link whose attendance status is not informed and whose
 * post-call times are empty. setStatusAtendimento later writes the operator's status to the link
 * and to the lead phone, bumps the per-kind counter and may clear the lead's predictive attempts,
 * all in one transaction. Selecionar fills the dataset and CarregarPropriedades copies the current
 * row into the public fields.
 */
#include "data/calls/DaoLigacaoDerivacao.h"

#include "data/DaoApoio.h"
#include "data/FiltroSql.h"

TDaoLigacaoDerivacao::TDaoLigacaoDerivacao(TDataModuleConexao *conexao) : TDAO(conexao)
{
    // The "WHERE 1 = 1" lets every filter be appended as " AND ...", whether or not one is given.
    QuerySelect = QStringLiteral(" SELECT LD.* FROM <%CAMP>.LigacaoDerivacao LD WHERE 1 = 1 ");
}

int TDaoLigacaoDerivacao::Selecionar(const QString &idLigacao)
{
    QStringList c;
    FiltroSql::AdicionarId(c, QStringLiteral("LD.id_Ligacao"), idLigacao);
    return ExecutarQuery(MontarSelecao(c));
}

qint64 TDaoLigacaoDerivacao::CriarNovaLigacaoDerivacao(qint64 idLigacao, qint64 idDerivacao)
{
    // The row starts as not informed, so only setStatusAtendimento later records the operator's
    // status on it.
    TComandoDML insert(dmlInsert, QStringLiteral("<%CAMP>.LIGACAODERIVACAO"));
    insert.AddCampo(QStringLiteral("id_Ligacao"), idLigacao);
    insert.AddCampo(QStringLiteral("id_Derivacao"), idDerivacao);
    // lder_Data is sent as the SQL expression Sysdate() rather than a value, so the database clock
    // stamps the link.
    insert.AddCampo(QStringLiteral("lder_Data"), "Sysdate()", false, true);
    insert.AddCampo(QStringLiteral("id_StatusAtendimento"), DaoApoio::IdDe(TRegStatusAtendimentoEspec::statNaoInformado));
    // A default QDateTime is invalid, so both post-call times start without a time.
    insert.AddCampo(QStringLiteral("lder_DataPosChamadaInicio"), QDateTime());
    insert.AddCampo(QStringLiteral("lder_DataPosChamadaFim"), QDateTime());
    ExecutarComandoDML(insert);
    // Returns the call number that was passed in, not a generated key.
    return idLigacao;
}

void TDaoLigacaoDerivacao::setStatusAtendimento(qint64 idLigacao, qint64 idPlanilha, qint64 idTelefonePlanilha,
                                                int idStatusAtendimento,
                                                TRegTipoStatusAtendimento idTipoStatusAtendimento,
                                                bool PriorizarTelefone, bool ReiniciarTentativas)
{
    // The statements below are handed to DaoApoio::EmTransacaoRepetivel as one lambda, so the
    // link, the phone, the counter and the attempt reset share one transaction.
    DaoApoio::EmTransacaoRepetivel(
        getDataModuleConexao(), QStringLiteral("TDaoLigacaoDerivacao.setStatusAtendimento"), [&] {
        TComandoDML ligacao(dmlUpdate, QStringLiteral("<%CAMP>.LIGACAODERIVACAO"));
        ligacao.AddCampo(QStringLiteral("id_StatusAtendimento"), idStatusAtendimento);
        // The trailing true makes id_Ligacao the row selector of the UPDATE, so every link row of
        // the call gets the new status.
        ligacao.AddCampo(QStringLiteral("id_Ligacao"), idLigacao, true);
        ExecutarComandoDML(ligacao);

        TComandoDML telefone(dmlUpdate, QStringLiteral("<%CAMP>.R_TELEFONEPLANILHA"));
        telefone.AddCampo(QStringLiteral("id_StatusAtendimento"), idStatusAtendimento);
        // PriorizarTelefone is written either way, so passing false clears a priority the phone
        // already had.
        telefone.AddCampo(QStringLiteral("ptel_Prioridade"), PriorizarTelefone);
        telefone.AddCampo(QStringLiteral("id_TelefonePlanilha"), idTelefonePlanilha, true);
        ExecutarComandoDML(telefone);

        // Not informed (and none) count under 999999.
        const int tipo = DaoApoio::IdDe(idTipoStatusAtendimento);
        // The first status of a kind creates the counter row with 1 and later ones add to it; ON
        // DUPLICATE KEY UPDATE fires only when the phone and kind pair hits an existing unique
        // key. For example, the third status of the same kind on one phone leaves Qtde at 3.
        ExecutarComandoDML(QStringLiteral(" INSERT INTO <%CAMP>.Qtde_TipoStatusAtendimento (id_TelefonePlanilha, "
                                          "id_TipoStatusAtendimento, Qtde)    VALUES (")
                           + QString::number(idTelefonePlanilha) + QStringLiteral(", ") + QString::number(tipo)
                           + QStringLiteral(", 1) ") + QStringLiteral(" ON DUPLICATE KEY ")
                           + QStringLiteral("   UPDATE QTDE = QTDE + 1 "));

        // The delete is by idPlanilha, so every TENTATIVAPREDITIVO row of the lead goes, not just
        // those of this phone.
        if (ReiniciarTentativas)
            ExecutarComandoDML(QStringLiteral("DELETE FROM <%CAMP>.TENTATIVAPREDITIVO WHERE id_Planilha = ")
                               + QString::number(idPlanilha));
    });
}

// Copies the current row into the fields; the attendance status is narrowed to int.
void TDaoLigacaoDerivacao::CarregarPropriedades()
{
    id_Ligacao = FieldByName(QStringLiteral("id_Ligacao")).asInteger();
    id_Derivacao = FieldByName(QStringLiteral("id_Derivacao")).asInteger();
    lder_Data = FieldByName(QStringLiteral("lder_Data")).asDateTime();
    id_StatusAtendimento = int(FieldByName(QStringLiteral("id_StatusAtendimento")).asInteger());
    lder_DataPosChamadaInicio = FieldByName(QStringLiteral("lder_DataPosChamadaInicio")).asDateTime();
    lder_DataPosChamadaFim = FieldByName(QStringLiteral("lder_DataPosChamadaFim")).asDateTime();
}
