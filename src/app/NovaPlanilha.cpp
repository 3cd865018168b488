/*
 * Lets an operator create a lead by hand. CarregarConfiguracao must succeed first: it reads the
 * group's lot, schedule kind and tabulation into fields. Validar checks the typed fields. Gravar
 * then passes those fields to the lead DAO together with the operator's campaign and user.
 */
#include "app/NovaPlanilha.h"

#include "data/ErroBanco.h"
#include "data/leads/DaoPlanilha.h"
#include "data/users/DaoConfIncluirPlan.h"
#include "foundation/Prompter.h"

const QString TNovaPlanilha::Caption = QStringLiteral("Novo Lead");
const QString TNovaPlanilha::MsgNaoConfigurado = QStringLiteral("Opção de novo Lead não configurado para este grupo.");

TNovaPlanilha::TNovaPlanilha(const TContextoPlanilha &Contexto)
    : FContexto(Contexto), FCampos(TCamposTelefone::Carregar(Contexto.Conexao))
{
}

bool TNovaPlanilha::CarregarConfiguracao()
{
    // Reset first so that a reload finding no row leaves the object unconfigured instead of
    // keeping an earlier group's values.
    FConfigurado = false;
    // Group 0 would read any group's row: an operator without a group has none.
    if (FContexto.Conf.idGrupoUsuario > 0) {
        TDaoConfIncluirPlan conf(FContexto.Conexao);
        if (conf.Selecionar(FContexto.Conf.idGrupoUsuario, TRegAtivo::atNenhum) > 0) {
            FConfigurado = true;
            FidLote = conf.id_Lote;
            FidTipoAgenda = conf.id_TipoAgenda;
            FidTabulacao = conf.id_Tabulacao;
        }
    }
    if (!FConfigurado)
        objPrompter().Aviso(MsgNaoConfigurado, Caption);
    return FConfigurado;
}

bool TNovaPlanilha::Validar(const QString &Nome, const QString &DDD, const QString &Telefone,
                            const TControleFoco &FocoNome, const TControleFoco &FocoDDD,
                            const TControleFoco &FocoTelefone) const
{
    // A name of only spaces counts as missing.
    if (Nome.trimmed().isEmpty())
        return TFuncoes::ExibirMsgCampoObrigatorio(QStringLiteral("Nome"), FocoNome);
    return FCampos.Validar(DDD, Telefone, Caption, FocoDDD, FocoTelefone);
}

qint64 TNovaPlanilha::Gravar(const QString &Nome, const QString &DDD, const QString &Telefone)
{
    // Guards against Gravar before a successful CarregarConfiguracao, while the lot and tabulation
    // are still 0.
    if (!FConfigurado)
        throw EErroBanco(QStringLiteral("TNovaPlanilha.Gravar: ") + MsgNaoConfigurado);
    // The area code is stored as its id, taken from the codes loaded at construction.
    return TDaoPlanilha(FContexto.Conexao)
        .NovoLead(TRegOrigemPlanilha::opOperador, int(FContexto.idCampanha), int(FidLote), int(FContexto.idUsuario),
                  Nome.trimmed(), FidTipoAgenda, int(FidTabulacao), FCampos.getIdDDD(DDD),
                  TCamposTelefone::getTelefoneFmt(Telefone).Telefone);
}
