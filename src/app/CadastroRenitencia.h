#pragma once

#include "data/Enumeracoes.h"
#include "foundation/Tipos.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class TDaoPerfilRenitenciaItem;
class TDaoRenitencia;

// The item dialog of a retry profile ("Configurar Renitência para o
// Resultado da Ligação") without its window: which panels the call result
// allows, the coupling of the further delays, the validation in order and
// what is saved.
class TCadastroRenitenciaItem
{
public:
    static const QString TituloValidacao;

    // A new item for the result read into `Status` (its configuration):
    // active, the result's default priority, no further delays, cycle on,
    // at most 7 attempts.
    void Novo(const TDaoPerfilRenitenciaItem &Status);
    void Carregar(const TDaoPerfilRenitenciaItem &Item);

    // The third delay can be on only while the second is; turning the
    // second off turns the third off.
    void setUsarAgendar2(bool Valor);
    void setUsarAgendar3(bool Valor);
    bool isUsarAgendar2() const { return UsarAgendar2; }
    bool isUsarAgendar3() const { return UsarAgendar3; }
    bool isAgendar3Habilitado() const { return UsarAgendar2; }

    // The caption of the first required field missing ("Retorno da
    // Ligação", "Ativo/Inativo", then the priority where the result
    // reschedules); empty when none is.
    QString CampoObrigatorio() const;
    // The confirmations asked next, in order (an answer of no cancels): no
    // first delay where the result reschedules, no maximum where it counts
    // attempts.
    QStringList Confirmacoes() const;
    // Stores the parts the result allows (the others keep their values).
    void Aplicar(TDaoPerfilRenitenciaItem &Item) const;

    int idStatusLigacao = 0;
    QString StatusDesc;
    bool PermiteAgendamento = false;
    bool PermiteTentativas = false;
    TRegAtivo Ativo = TRegAtivo::atAtivo;
    TRegPrioridadeAgendamento Prioridade = TRegPrioridadeAgendamento::paNenhum;
    TAgendaDiaHoraMin Agendar1, Agendar2, Agendar3;
    bool Ciclar = true;
    int QtdeMax = 7;

private:
    bool UsarAgendar2 = false;
    bool UsarAgendar3 = false;
};

// The assignment screen's save: the profile of each schedule kind for the
// skill (0: the campaign default), all or nothing. A kind without a profile
// (0 or less) stops it with the message and nothing is stored.
namespace RenitenciaCampanha {

extern const QString MsgSelecionePerfil; // "Selecione o Perfil da Renitência para gravar."
extern const QString TituloGravar;       // "Gravar Perfil"

TRetornoMsg Gravar(TDaoRenitencia &Renitencia, qint64 idSkill,
                   const QList<QPair<TRegTipoAgenda, qint64>> &PerfisPorTipo);

} // namespace RenitenciaCampanha
