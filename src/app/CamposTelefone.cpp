/*
 * Checks a phone's area code and number for the forms. Carregar reads every area code once into a
 * hash from code text to its key; the instance then answers validity, key lookup and the input
 * mask without further queries. Validar runs the checks in order, shows the first failure's
 * message and focuses that field.
 */
#include "app/CamposTelefone.h"

#include "data/leads/DaoDDD.h"
#include "foundation/Prompter.h"

const QString TCamposTelefone::MsgDDDInvalido = QStringLiteral("DDD Inválido, verifique.");
const QString TCamposTelefone::MsgTelefoneInvalido = QStringLiteral("Telefone inválido, Verifique.");
const QString TCamposTelefone::CaptionConfirmar = QStringLiteral("Confirmar");
const QString TCamposTelefone::MascaraMovel = QStringLiteral("99999-9999; ");
const QString TCamposTelefone::MascaraFixo = QStringLiteral("9999-9999; ");

TCamposTelefone::TCamposTelefone(QHash<QString, int> DDDs) : FDDDs(std::move(DDDs)) {}

TCamposTelefone TCamposTelefone::Carregar(TDataModuleConexao *Conexao)
{
    QHash<QString, int> ddds;
    TDaoDDD dao(Conexao);
    dao.Selecionar();
    for (dao.First(); !dao.isEOF(); dao.Next())
        ddds.insert(dao.ddd_Numero, int(dao.id_DDD));
    return TCamposTelefone(std::move(ddds));
}

bool TCamposTelefone::isDDDValido(const QString &DDD) const
{
    const QString ddd = DDD.trimmed();
    // Valid means exactly two characters after trimming and present in the table.
    return ddd.size() == 2 && FDDDs.contains(ddd);
}

int TCamposTelefone::getIdDDD(const QString &DDD) const
{
    return isDDDValido(DDD) ? FDDDs.value(DDD.trimmed()) : 0;
}

QString TCamposTelefone::getMascaraTelefone(const TRetTelefoneFmt &Fmt)
{
    if (Fmt.Invalido)
        return {};
    // A nine-digit number takes the mobile mask and any other the fixed one; an invalid number
    // gets no mask.
    return Fmt.Telefone.size() == 9 ? MascaraMovel : MascaraFixo;
}

bool TCamposTelefone::Validar(const QString &DDD, const QString &Telefone, const QString &Titulo,
                              const TControleFoco &FocoDDD, const TControleFoco &FocoTelefone) const
{
    auto recusar = [](const QString &msg, const QString &caption, const TControleFoco &foco) {
        objPrompter().Aviso(msg, caption);
        if (foco)
            foco();
        return false;
    };
    // There are three distinct messages: a code without two characters is a missing field, an
    // unknown code is invalid, and then the number is checked.
    if (DDD.trimmed().size() != 2)
        return TFuncoes::ExibirMsgCampoObrigatorio(QStringLiteral("DDD"), FocoDDD);
    if (!isDDDValido(DDD))
        return recusar(MsgDDDInvalido, Titulo, FocoDDD);
    if (getTelefoneFmt(Telefone).Invalido)
        return recusar(MsgTelefoneInvalido, CaptionConfirmar, FocoTelefone);
    return true;
}
