#pragma once

#include "app/ServicosPlanilha.h"
#include "data/Enumeracoes.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class TDaoRTelefonePlanilha;

// The picture of a phone item; mobile or landline chooses the variant.
enum class TImagemTelefone { itNormal, itErro, itOk, itNovo };

// What a phone item shows of its row.
struct TDadosTelefonePlanilha
{
    qint64 id_TelefonePlanilha = 0;
    qint64 id_Telefone = 0;   // the number row; call events name the phone by it
    TRegStatusTelefone id_StatusTelefone = TRegStatusTelefone::stNenhum;
    QString stt_Desc;
    bool ptel_Novo = false;
    bool ptel_Prioridade = false;
    int ptel_Sequencia = 0;
    TRegTipoStatusAtendimento id_TipoStatusAtendimento = TRegTipoStatusAtendimento::tsaNenhum;
    bool tel_Movel = false;
    QString DDD_TELEFONE_DESC;
    int QTDE_CONTATODECISOR = 0;
    int QTDE_DECISORAUSENTE = 0;
    int QTDE_FALHAATENDIMENTO = 0;

    // The current row of the phone table class.
    static TDadosTelefonePlanilha De(const TDaoRTelefonePlanilha &dao);
    bool isLivre() const { return id_StatusTelefone == TRegStatusTelefone::stLivre; }
};

// The texts and picture of a phone item.
struct TTextosTelefone
{
    QString Telefone;
    QString Sequencia;
    QString Contagens;
    QString Informacao;
    TImagemTelefone Imagem = TImagemTelefone::itNormal;
    bool Movel = false;

    static TTextosTelefone De(const TDadosTelefonePlanilha &Dados);
};

// The options menu of a phone item. Exactly one of "Marcar Prioridade" and
// "Remover Prioridade" is shown, by the priority flag.
struct TMenuTelefone
{
    bool MarcarPrioridadeVisivel = false;
    bool RemoverPrioridadeVisivel = false;
    bool PrioridadeHabilitada = false;
    bool HabilitarTelefone = false;
    bool ErroCadastro = false;
    bool CarregarStatusAtendimento = true;

    static TMenuTelefone De(const TDadosTelefonePlanilha &Dados);
};

// "Ligar", "Desligar" and the options button of a phone item.
struct TEstadoBotoesTelefone
{
    bool LigarVisivel = true;
    bool LigarHabilitado = false;
    bool DesligarVisivel = false;
    bool OpcoesHabilitado = false;

    // `EmChamada`: the console is in a call or dialling; `NesteTelefone`: the
    // last call event was for this phone. Without a console nothing is dialled.
    static TEstadoBotoesTelefone Calcular(bool ComConsole, bool EmChamada, bool NesteTelefone, bool SomenteLeitura);
};

// One attendance-status button: the status it records for which call.
struct TBitBtnStaFone
{
    qint64 idLigacao = 0;
    int idStatusAtendimento = 0;
    TRegTipoStatusAtendimento idTipoStatusAtendimento = TRegTipoStatusAtendimento::tsaNenhum;
    bool PriorizarTelefone = false;
    bool ReiniciarTentativas = false;
    QString Caption;
};

// One phone of the open lead: its row, the line of the call in progress, the
// attendance-status buttons of the last answered call and the actions of the
// item. With a console it follows the console's call events until destroyed.
// Database errors of the actions are raised (EErroBanco) to the caller.
class TTelefonePlanilha : public QObject
{
    Q_OBJECT

public:
    TTelefonePlanilha(const TContextoPlanilha &ctx, const TDadosTelefonePlanilha &Dados,
                      std::function<bool()> ExisteBotoesStatus, QObject *parent = nullptr);
    ~TTelefonePlanilha() override;

    const TDadosTelefonePlanilha &getDados() const { return FDados; }
    TTextosTelefone getTextos() const { return TTextosTelefone::De(FDados); }
    TMenuTelefone getMenu() const { return TMenuTelefone::De(FDados); }
    TEstadoBotoesTelefone getEstadoBotoes() const;
    // "Discando", "Chamando", "Atendimento", the end of the call or empty.
    QString getTextoEvento() const { return FTextoEvento; }
    const QList<TBitBtnStaFone> &getBotoesStatus() const { return FBotoesStatus; }
    bool isExisteBotoesStatus() const { return !FBotoesStatus.isEmpty(); }

    void setSomenteLeitura(bool Valor);
    // Recomputes the buttons from the console's state (it changes without events).
    void AtualizarBotoes() { emit Alterado(); }

    // Re-reads the row (kept when it no longer exists).
    void Reler();
    void MarcarPrioridade();
    void HabilitarTelefone();
    void ErroCadastro();
    // The buttons for an attendance that lost them: no call known.
    void CarregarStatusAtendimento() { CarregarBotoesStatus(-1); }

    // Refused with a message (caption "Ligar") while a phone still waits for
    // its attendance status or when the console refuses. True when dialled.
    bool Ligar();
    void Desligar();
    // Records the status of button `indice` for its call and phone.
    void RegistrarStatus(int indice);

    void PabxOnDiscar(qint64 idTelefone, const TRecRespFazerChamada &Dados);
    void PabxOnRingando(const TRecDestinoRingando &Dados);
    void PabxOnAtendimento(qint64 idTelefone, const TRecAtendimentoDerivacao &Dados);
    void PabxOnFimChamada(qint64 idTelefone, int idStatusLigacao, const QString &StatusLigDesc, const TRecFimChamada &Dados);

signals:
    // Anything shown changed.
    void Alterado();
    // The phone row or its status buttons changed: the header reruns its rules.
    void TelefoneAlterado();

private:
    bool isTelefoneEvento() const { return FidTelefoneEvento == FDados.id_Telefone; }
    void setTextoEvento(const QString &Texto);
    void CarregarBotoesStatus(qint64 idLigacao);
    void RemoverBotoesStatus();

    TContextoPlanilha FContexto;
    TDadosTelefonePlanilha FDados;
    std::function<bool()> FExisteBotoesStatus;
    qint64 FidTelefoneEvento = 0;
    QString FTextoEvento;
    QList<TBitBtnStaFone> FBotoesStatus;
    bool FSomenteLeitura = false;
};

// The phones of the open lead that entered dialling, in sequence order.
class TTelefonesPlanilha : public QObject
{
    Q_OBJECT

public:
    explicit TTelefonesPlanilha(const TContextoPlanilha &ctx, QObject *parent = nullptr);
    ~TTelefonesPlanilha() override;

    // Reads the lead's phones: items already shown are kept (matched by
    // number row), new ones are appended and announced.
    void Recarregar();
    int getQtdeItens() const { return int(FItens.size()); }
    TTelefonePlanilha *getItem(int indice) const { return FItens.at(size_t(indice)).get(); }
    TTelefonePlanilha *getItemPorTelefone(qint64 idTelefone) const;

    bool isExisteTelefoneLivre() const;
    bool isExisteBotoesStatus() const;
    void setSomenteLeitura(bool Valor);
    void AtualizarBotoes();

signals:
    void ItemAdicionado(TTelefonePlanilha *Item);
    // A phone or its attendance-status buttons changed.
    void Alterado();

private:
    TContextoPlanilha FContexto;
    std::vector<std::unique_ptr<TTelefonePlanilha>> FItens;
    bool FSomenteLeitura = false;
};
