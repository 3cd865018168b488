#pragma once

#include "app/AtendimentoConsole.h"
#include "app/DadosConexaoTelefonia.h"
#include "data/users/ConfGrupoUsuario.h"
#include "foundation/Tipos.h"

#include <QString>

#include <functional>
#include <optional>

class TDataModuleConexao;

// Looks a number up in the restrictive lists of the campaign and in those of
// no campaign: every kind of list, or only the black list. The description
// of the entry found, or none.
using TConsultaListaRestritiva = std::function<std::optional<QString>(qint64 idCampanha, const QString &DDD,
                                                                      const QString &Telefone, bool TodasListas)>;

// The values of the "Discar" line of a manual call.
struct TComandoDiscarAvulsa
{
    QString idDiscagem;
    QString DDD;
    QString Telefone;
    QString Rota;
    QString Grupo;
    QString UsuarioDerivar;
    int MsNaoAtendeDiscando = -1;
    int MsNaoAtendeChamando = -1;
};

// A no-answer limit as the group stores it: milliseconds, -1 when empty or not a number.
int LimiteNaoAtende(const QString &Valor);

// The group's per-lead limits of manual calls for a lead opened from a call
// of that kind (and schedule kind), with `Qtde` manual calls already made.
// Below zero a limit is unlimited; zero disables manual calls.
TRetornoMsg VerificarLimiteAvulsas(TRegTipoDiscagem TipoDiscagemOrigem, TRegTipoAgenda idTipoAgenda, int Qtde,
                                   const TConfGrupoUsuario &Conf);

// A manual call to a phone of the open lead: every check in order, the count
// of the attendance's manual calls and the call row. The caller sends the
// "Discar" line on success.
class TDiscagemAvulsa
{
public:
    struct TContexto
    {
        bool Conectado = false;
        TRecDadosConexaoTelefonia Conexao;
        TConfGrupoUsuario Conf;
        // The kind of call the open lead came from.
        TRegTipoDiscagem TipoDiscagemOrigem = TRegTipoDiscagem::tdManual;
    };

    TDiscagemAvulsa(TDataModuleConexao *Conexao, TConsultaListaRestritiva ConsultaListaRestritiva)
        : FConexao(Conexao), FConsultaListaRestritiva(std::move(ConsultaListaRestritiva))
    {
    }

    // Any database error on the way fails with its message.
    TRetornoMsg Preparar(qint64 idPlanilha, qint64 idTelefone, const TContexto &Contexto,
                         TAtendimentoConsole &Atendimento, TComandoDiscarAvulsa &Comando);

private:
    TRetornoMsg Executar(qint64 idPlanilha, qint64 idTelefone, const TContexto &Contexto,
                         TAtendimentoConsole &Atendimento, TComandoDiscarAvulsa &Comando);

    TDataModuleConexao *FConexao;
    TConsultaListaRestritiva FConsultaListaRestritiva;
};
