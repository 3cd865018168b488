#pragma once

#include "data/import/ParametrosImportacao.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

#include <optional>

class TDataModuleConexao;

// The import of a lead file from the command line, for administrators'
// scheduled jobs: the same engine, checks, log and all-or-nothing as the
// import screen, with the layout's defaults for whatever is not given.
//
//   brisvane-importar [--login LOGIN] [--campanha ID] --layout ID
//       (--lote-novo DESCRIÇÃO [--skill ID] [--dias N] [--sem-lista-restritiva] | --lote ID)
//       [--separador ";"|","|tab] [--cabecalho|--sem-cabecalho]
//       [--descanso-telefone] [--descanso-cpf] [--dias-descanso N]
//       [--aberto-telefone] [--aberto-cpf] [--todos-skills|--skill-do-lote] [--liberar] ARQUIVO
//
// The password comes from BRISVANE_SENHA or, on a terminal, is asked for.
// Exit status: 0 imported (inconsistencies are listed, they do not refuse
// the file), 1 refused (nothing written), 2 bad arguments or login.
struct TOpcoesImportacao
{
    QString Login;
    qint64 idCampanha = 0;
    int idLayout = 0;
    QString Arquivo;
    std::optional<QString> LoteNovo;
    qint64 idLote = 0;
    std::optional<int> idSkill;
    std::optional<int> Dias;
    bool ConsultaListaRestritiva = true;
    std::optional<QChar> Separador;
    std::optional<bool> Cabecalho;
    // Treatments: given flags override the layout's defaults.
    std::optional<bool> DescansoTelefone, DescansoCPF, LeadAbertoTelefone, LeadAbertoCPF, TodosSkills;
    std::optional<int> DiasDescanso;
    bool Liberar = false;
};

namespace ImportacaoLinhaComando {

// Reads the arguments (program name first); on a refusal answers nothing
// and writes why into `erro`.
std::optional<TOpcoesImportacao> LerArgumentos(const QStringList &argumentos, QString &erro);

// Runs the import on `conexao` for the logged-in user and campaign,
// printing progress to `progresso` and the summary to `saida`. Answers the
// exit status.
int Executar(const TOpcoesImportacao &opcoes, TDataModuleConexao *conexao, qint64 idCampanha, int idUsuario,
             QTextStream &saida, QTextStream &progresso, bool terminal);

} // namespace ImportacaoLinhaComando
