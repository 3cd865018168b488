/*
 * Builds the phone items of an open lead's worksheet. TDadosTelefonePlanilha copies a table row,
 * and TTextosTelefone, TMenuTelefone and TEstadoBotoesTelefone derive what is shown from that copy
 * alone. Each TTelefonePlanilha registers for the console's call events when created and
 * unregisters when destroyed. It remembers the phone named by the last event and loads
 * attendance-status buttons when its own phone is answered. Its actions write through the DAOs,
 * then Reler re-reads the row and signals. TTelefonesPlanilha owns the items, appends new ones on
 * Recarregar and relays each item's TelefoneAlterado as its own Alterado. Before dialling, every
 * item asks the list whether any phone still waits for a status.
 */
#include "app/TelefonesPlanilha.h"

#include "data/calls/DaoLigacaoDerivacao.h"
#include "data/leads/DaoRTelefonePlanilha.h"
#include "data/tabulation/DaoStatusAtendimento.h"
#include "foundation/Funcoes.h"
#include "foundation/Prompter.h"

#include <QStringList>

namespace {

const QString CaptionLigar = QStringLiteral("Ligar");

} // namespace

// --- what an item shows ---------------------------------------------------------

TDadosTelefonePlanilha TDadosTelefonePlanilha::De(const TDaoRTelefonePlanilha &dao)
{
    TDadosTelefonePlanilha d;
    d.id_TelefonePlanilha = dao.id_TelefonePlanilha;
    d.id_Telefone = dao.id_Telefone;
    d.id_StatusTelefone = dao.id_StatusTelefone;
    d.stt_Desc = dao.stt_Desc;
    d.ptel_Novo = dao.ptel_Novo;
    d.ptel_Prioridade = dao.ptel_Prioridade;
    d.ptel_Sequencia = dao.ptel_Sequencia;
    d.id_TipoStatusAtendimento = dao.id_TipoStatusAtendimento;
    d.tel_Movel = dao.tel_Movel;
    d.DDD_TELEFONE_DESC = dao.DDD_TELEFONE_DESC;
    d.QTDE_CONTATODECISOR = dao.QTDE_CONTATODECISOR;
    d.QTDE_DECISORAUSENTE = dao.QTDE_DECISORAUSENTE;
    d.QTDE_FALHAATENDIMENTO = dao.QTDE_FALHAATENDIMENTO;
    return d;
}

TTextosTelefone TTextosTelefone::De(const TDadosTelefonePlanilha &Dados)
{
    TTextosTelefone t;
    t.Telefone = Dados.DDD_TELEFONE_DESC;
    // Example: sequence 3 gives "Seq. 3".
    t.Sequencia = QStringLiteral("Seq. ") + QString::number(Dados.ptel_Sequencia);
    t.Contagens = QStringLiteral("Contato: ") + QString::number(Dados.QTDE_CONTATODECISOR)
        + QStringLiteral(" / Ausente: ") + QString::number(Dados.QTDE_DECISORAUSENTE)
        + QStringLiteral(" / Falha Atendimento.: ") + QString::number(Dados.QTDE_FALHAATENDIMENTO);

    QStringList info;
    // Example: a free phone that is new and has priority shows "Incluído Manual, Com Prioridade".
    // A phone that is not free shows its status description in place of the priority text.
    if (Dados.ptel_Novo)
        info << QStringLiteral("Incluído Manual");
    if (!Dados.isLivre())
        info << Dados.stt_Desc;
    else if (Dados.ptel_Prioridade)
        info << QStringLiteral("Com Prioridade");
    t.Informacao = info.join(QStringLiteral(", "));

    t.Movel = Dados.tel_Movel;
    // The checks run in order: not free gives the error picture, then priority or a
    // contact-decisor status gives ok, then new. Otherwise the picture stays itNormal.
    if (!Dados.isLivre())
        t.Imagem = TImagemTelefone::itErro;
    else if (Dados.ptel_Prioridade || Dados.id_TipoStatusAtendimento == TRegTipoStatusAtendimento::tsaContatoDecisor)
        t.Imagem = TImagemTelefone::itOk;
    else if (Dados.ptel_Novo)
        t.Imagem = TImagemTelefone::itNovo;
    return t;
}

TMenuTelefone TMenuTelefone::De(const TDadosTelefonePlanilha &Dados)
{
    TMenuTelefone m;
    m.MarcarPrioridadeVisivel = !Dados.ptel_Prioridade;
    m.RemoverPrioridadeVisivel = Dados.ptel_Prioridade;
    // Priority can be changed only on a free phone. HabilitarTelefone is offered only when the
    // phone is not free, and ErroCadastro only when it is free. CarregarStatusAtendimento keeps
    // its default of true.
    m.PrioridadeHabilitada = Dados.isLivre();
    m.HabilitarTelefone = !Dados.isLivre();
    m.ErroCadastro = Dados.isLivre();
    return m;
}

TEstadoBotoesTelefone TEstadoBotoesTelefone::Calcular(bool ComConsole, bool EmChamada, bool NesteTelefone,
                                                      bool SomenteLeitura)
{
    TEstadoBotoesTelefone e;
    // Ligar is hidden only while the console is in a call on this phone, and Desligar is shown
    // exactly then. Example: during a call on another phone, Ligar stays visible but disabled, so
    // the options are disabled too.
    e.LigarVisivel = !(ComConsole && EmChamada && NesteTelefone);
    e.LigarHabilitado = ComConsole && !EmChamada && !SomenteLeitura;
    e.DesligarVisivel = !e.LigarVisivel;
    e.OpcoesHabilitado = e.LigarVisivel && e.LigarHabilitado;
    return e;
}

// --- one phone ------------------------------------------------------------------

TTelefonePlanilha::TTelefonePlanilha(const TContextoPlanilha &ctx, const TDadosTelefonePlanilha &Dados,
                                     std::function<bool()> ExisteBotoesStatus, QObject *parent)
    : QObject(parent), FContexto(ctx), FDados(Dados), FExisteBotoesStatus(std::move(ExisteBotoesStatus))
{
    // Without services the item gets no call events, so its event text stays empty and Ligar
    // refuses.
    if (!FContexto.Servicos)
        return;
    TDadosEventosCTI eventos;
    // ObjetoRef is the key that the destructor hands to DesasociarEventosCTI. The lambdas capture
    // this, so they must be removed before the item dies.
    eventos.ObjetoRef = this;
    eventos.OnDiscando = [this](qint64 id, const TRecRespFazerChamada &d) { PabxOnDiscar(id, d); };
    eventos.OnRingando = [this](const TRecDestinoRingando &d) { PabxOnRingando(d); };
    eventos.OnAtendimento = [this](qint64 id, const TRecAtendimentoDerivacao &d) { PabxOnAtendimento(id, d); };
    eventos.OnFimChamada = [this](qint64 id, int status, const QString &desc, const TRecFimChamada &d) {
        PabxOnFimChamada(id, status, desc, d);
    };
    FContexto.Servicos->AssociarEventosCTI(eventos);
}

TTelefonePlanilha::~TTelefonePlanilha()
{
    if (FContexto.Servicos)
        FContexto.Servicos->DesasociarEventosCTI(this);
}

TEstadoBotoesTelefone TTelefonePlanilha::getEstadoBotoes() const
{
    const TServicosPlanilha *s = FContexto.Servicos;
    return TEstadoBotoesTelefone::Calcular(s != nullptr, s && s->isEmAtendimentoOuDiscando(), isTelefoneEvento(),
                                           FSomenteLeitura);
}

void TTelefonePlanilha::setSomenteLeitura(bool Valor)
{
    // No signal is emitted when the value is unchanged. Recarregar and the list's setter call this
    // on every item.
    if (FSomenteLeitura == Valor)
        return;
    FSomenteLeitura = Valor;
    emit Alterado();
}

void TTelefonePlanilha::Reler()
{
    TDaoRTelefonePlanilha dao(FContexto.Conexao);
    // The row is selected by id_TelefonePlanilha. When no row comes back, FDados keeps its old
    // values, but both signals are still emitted.
    if (dao.Selecionar(QString::number(FDados.id_TelefonePlanilha), QString(), QString(), false) > 0)
        FDados = TDadosTelefonePlanilha::De(dao);
    emit Alterado();
    emit TelefoneAlterado();
}

void TTelefonePlanilha::MarcarPrioridade()
{
    // The stored flag is set to the opposite of the current one, and Reler then reads back what
    // was stored.
    TDaoRTelefonePlanilha(FContexto.Conexao).MarcarPrioridade(FDados.id_TelefonePlanilha, !FDados.ptel_Prioridade);
    Reler();
}

void TTelefonePlanilha::HabilitarTelefone()
{
    TDaoRTelefonePlanilha(FContexto.Conexao).setStatusTelefone(FDados.id_TelefonePlanilha, TRegStatusTelefone::stLivre);
    Reler();
}

void TTelefonePlanilha::ErroCadastro()
{
    TDaoRTelefonePlanilha(FContexto.Conexao)
        .setStatusTelefone(FDados.id_TelefonePlanilha, TRegStatusTelefone::stErroCadastro);
    Reler();
}

bool TTelefonePlanilha::Ligar()
{
    if (!FContexto.Servicos)
        return false;
    // The callback is the list's check, so pending buttons on any phone of the lead, this one
    // included, block the dial.
    if (FExisteBotoesStatus && FExisteBotoesStatus()) {
        objPrompter().Aviso(QStringLiteral("Preencha o Status do Atendimento da ligação anterior antes de prosseguir."),
                            CaptionLigar);
        return false;
    }
    const TRetornoMsg r = FContexto.Servicos->DiscarAvulsa(FContexto.idPlanilha, FDados.id_Telefone);
    if (!r.Resultado)
        objPrompter().Aviso(r.Mensagem, CaptionLigar);
    // Emitted whether or not the dial succeeded, so the buttons follow the console's state.
    emit Alterado();
    return r.Resultado;
}

void TTelefonePlanilha::Desligar()
{
    if (FContexto.Servicos)
        FContexto.Servicos->Desligar();
}

void TTelefonePlanilha::RegistrarStatus(int indice)
{
    // An index left over after the buttons were cleared does nothing.
    if (indice < 0 || indice >= FBotoesStatus.size())
        return;
    const TBitBtnStaFone b = FBotoesStatus.at(indice);
    TDaoLigacaoDerivacao(FContexto.Conexao)
        .setStatusAtendimento(b.idLigacao, FContexto.idPlanilha, FDados.id_TelefonePlanilha, b.idStatusAtendimento,
                              b.idTipoStatusAtendimento, b.PriorizarTelefone, b.ReiniciarTentativas);
    // Recording a tsaErroCadastro status also marks the phone stErroCadastro, so after Reler it is
    // no longer free.
    if (b.idTipoStatusAtendimento == TRegTipoStatusAtendimento::tsaErroCadastro)
        TDaoRTelefonePlanilha(FContexto.Conexao)
            .setStatusTelefone(FDados.id_TelefonePlanilha, TRegStatusTelefone::stErroCadastro);
    // Cleared before Reler, so the TelefoneAlterado it emits already sees no pending buttons and
    // further dials are no longer blocked by this phone.
    FBotoesStatus.clear();
    Reler();
}

void TTelefonePlanilha::CarregarBotoesStatus(qint64 idLigacao)
{
    QList<TBitBtnStaFone> botoes;
    TDaoStatusAtendimento sta(FContexto.Conexao);
    // Only active statuses become buttons.
    sta.Selecionar(QString(), boFalse, TRegAtivo::atAtivo);
    for (sta.First(); !sta.isEOF(); sta.Next()) {
        TBitBtnStaFone b;
        // Every button carries the same call id; CarregarStatusAtendimento passes -1.
        b.idLigacao = idLigacao;
        b.idStatusAtendimento = sta.id_StatusAtendimento;
        b.idTipoStatusAtendimento = sta.id_TipoStatusAtendimento;
        b.PriorizarTelefone = sta.sta_PriorizarTelefone;
        b.ReiniciarTentativas = sta.sta_ReiniciarTentativas;
        b.Caption = TFuncoes::NomeNormalCase(sta.sta_Desc);
        botoes << b;
    }
    FBotoesStatus = botoes;
    emit Alterado();
    emit TelefoneAlterado();
}

void TTelefonePlanilha::RemoverBotoesStatus()
{
    // No signal is emitted when there was nothing to remove.
    if (FBotoesStatus.isEmpty())
        return;
    FBotoesStatus.clear();
    emit TelefoneAlterado();
}

void TTelefonePlanilha::setTextoEvento(const QString &Texto)
{
    FTextoEvento = Texto;
    emit Alterado();
}

void TTelefonePlanilha::PabxOnDiscar(qint64 idTelefone, const TRecRespFazerChamada &)
{
    // Every item receives every event and compares the event's phone with its own id_Telefone.
    // Ringando carries no phone, so it relies on the phone remembered here.
    FidTelefoneEvento = idTelefone;
    setTextoEvento(isTelefoneEvento() ? QStringLiteral("Discando") : QString());
}

void TTelefonePlanilha::PabxOnRingando(const TRecDestinoRingando &)
{
    setTextoEvento(isTelefoneEvento() ? QStringLiteral("Chamando") : QString());
}

void TTelefonePlanilha::PabxOnAtendimento(qint64 idTelefone, const TRecAtendimentoDerivacao &Dados)
{
    FidTelefoneEvento = idTelefone;
    // A call answered on another phone drops this item's pending buttons and its event text.
    if (!isTelefoneEvento()) {
        RemoverBotoesStatus();
        setTextoEvento(QString());
        return;
    }
    setTextoEvento(QStringLiteral("Atendimento"));
    CarregarBotoesStatus(Dados.idDiscagem.toLongLong());
}

void TTelefonePlanilha::PabxOnFimChamada(qint64 idTelefone, int idStatusLigacao, const QString &StatusLigDesc,
                                         const TRecFimChamada &)
{
    FidTelefoneEvento = idTelefone;
    // Status 1 shows a fixed text, and any other status shows the console's description. Buttons
    // loaded on answer stay after the call ends.
    if (!isTelefoneEvento())
        setTextoEvento(QString());
    else
        setTextoEvento(idStatusLigacao == 1 ? QStringLiteral("Fim do Atendimento") : StatusLigDesc);
}

// --- the list -------------------------------------------------------------------

TTelefonesPlanilha::TTelefonesPlanilha(const TContextoPlanilha &ctx, QObject *parent) : QObject(parent), FContexto(ctx)
{
}

TTelefonesPlanilha::~TTelefonesPlanilha() = default;

void TTelefonesPlanilha::Recarregar()
{
    TDaoRTelefonePlanilha dao(FContexto.Conexao);
    dao.Selecionar(QString(), QString::number(FContexto.idPlanilha), QString(), true);
    QList<TTelefonePlanilha *> novos;
    for (dao.First(); !dao.isEOF(); dao.Next()) {
        // An item already present, matched by id_Telefone, is kept as it is: its data is not
        // refreshed here, and items missing from the result are not removed.
        if (getItemPorTelefone(dao.id_Telefone))
            continue;
        auto item = std::make_unique<TTelefonePlanilha>(FContexto, TDadosTelefonePlanilha::De(dao),
                                                        [this] { return isExisteBotoesStatus(); });
        item->setSomenteLeitura(FSomenteLeitura);
        connect(item.get(), &TTelefonePlanilha::TelefoneAlterado, this, &TTelefonesPlanilha::Alterado);
        novos << item.get();
        FItens.push_back(std::move(item));
    }
    // Additions are announced only after all items are appended, followed by a single Alterado for
    // the batch.
    for (TTelefonePlanilha *item : novos)
        emit ItemAdicionado(item);
    if (!novos.isEmpty())
        emit Alterado();
}

TTelefonePlanilha *TTelefonesPlanilha::getItemPorTelefone(qint64 idTelefone) const
{
    for (const auto &item : FItens)
        if (item->getDados().id_Telefone == idTelefone)
            return item.get();
    return nullptr;
}

// An empty list gives false.
bool TTelefonesPlanilha::isExisteTelefoneLivre() const
{
    for (const auto &item : FItens)
        if (item->getDados().isLivre())
            return true;
    return false;
}

bool TTelefonesPlanilha::isExisteBotoesStatus() const
{
    for (const auto &item : FItens)
        if (item->isExisteBotoesStatus())
            return true;
    return false;
}

void TTelefonesPlanilha::setSomenteLeitura(bool Valor)
{
    // Stored so that items added later by Recarregar start with the same flag.
    FSomenteLeitura = Valor;
    for (const auto &item : FItens)
        item->setSomenteLeitura(Valor);
}

void TTelefonesPlanilha::AtualizarBotoes()
{
    for (const auto &item : FItens)
        item->AtualizarBotoes();
}
