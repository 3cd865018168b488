#pragma once

#include <QObject>
#include <QStringList>

class QTcpServer;
class TSimuladorPabx;

// The simulator's control interface: one command a line, answered with lines
// that end in "OK ..." or "ERRO ...". The same commands arrive over the
// control port or from a scenario file.
//
//   CHAMADA <usuario> <idDiscagem> [DadosChamada|Atendimento] [telefone]
//   ATENDER <usuario>                  the dialled party of a manual call answers
//   FIM <usuario> [codigo]             ends the agent's call
//   ENVIAR <usuario> <linha>           a raw line to the agent's connection
//   ENVIAR_CONEXAO <n> <linha>         a raw line to connection n
//   FECHAR <n>                         closes connection n
//   STATUS <usuario>                   "OK <status> <descrição>"
//   AGENTES                            "AGENTE <usuario> <status> <conexão>" lines
//   LINHAS [n]                         "LINHA <conexão> <texto>" lines a client sent
//   LIMPAR                             forgets the lines received so far
class TControleSimulador : public QObject
{
    Q_OBJECT

public:
    explicit TControleSimulador(TSimuladorPabx &simulador, QObject *parent = nullptr);

    // Listens for control connections on loopback; port 0 picks a free one.
    bool Iniciar(quint16 porta = 0);
    quint16 getPorta() const;

    QStringList Executar(const QString &linha);
    // Runs every non-empty line of a scenario that does not start with "#".
    QStringList ExecutarRoteiro(const QStringList &linhas);

private:
    void NovaConexao();

    TSimuladorPabx &FSimulador;
    QTcpServer *FServidor = nullptr;
};
