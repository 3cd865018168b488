#pragma once

#include "data/Enumeracoes.h"

#include <QDateTime>
#include <QList>
#include <QString>

class TDaoArquivo;
class TDaoLote;

// The three operations on an imported file, as the summary dialog and the
// file management screen offer them: the statuses that allow each, the
// question asked first and the message shown once done.
enum class TOperacaoArquivo { Liberar, Descontinuar, Excluir };

namespace OperacoesArquivo {

// Release from not released or discontinued; discontinue from released;
// delete from any of the three.
bool isPermitida(TOperacaoArquivo Operacao, TRegStatusImportacao Status);
// The caption of the button (and of its messages), the question and the
// message once done.
struct TTextos
{
    QString Titulo;
    QString Pergunta;
    QString MsgConcluida;
};
const TTextos &Textos(TOperacaoArquivo Operacao);
extern const QString MsgNaoPermitida;

// On the file of Arquivo's current row: refuses a status that does not allow
// the operation, asks, runs it (with the user, for release and discontinue)
// and tells. A failure of the database is shown with its message. True when
// the operation was done.
bool Executar(TOperacaoArquivo Operacao, TDaoArquivo &Arquivo, int idUsuario);

} // namespace OperacoesArquivo

// The summary's rows of leads already finished (schedule kind 5) have an
// icon of their own.
bool isResumoFinalizado(int idTipoAgenda);

// The filter panel of "Lotes Importados".
struct TFiltroLotes
{
    // "Exibir os lotes disponíveis ou vencidos em até" and its days.
    static const QList<int> OpcoesDias;
    static constexpr int DiasPadrao = 30;

    int idSkill = 0; // 0: every skill
    bool DisponiveisOuVencidos = true;
    int Dias = DiasPadrao;
    bool Ativos = true; // "Exibir apenas Ativos", else "Exibir apenas Inativos"

    void Selecionar(TDaoLote &Lotes) const;
    // Rows whose state is not "ATIVO" (ended, or inactive) are painted.
    static bool isVencidoOuInativo(const QString &StatusGeral);
};

// The filter panel of "Gestão dos Arquivos Importados".
struct TFiltroArquivos
{
    // "Exibir os arquivos importados em até" and its days.
    static const QList<int> OpcoesDias;
    static constexpr int DiasPadrao = 30;

    int idSkill = 0; // 0: every skill
    bool LimitarDias = true;
    int Dias = DiasPadrao;

    void Selecionar(TDaoArquivo &Arquivos) const;
};

// The lot dialog ("Lote") without its window: its fields, the validation in
// order and what is saved. Dates are typed as "dd/mm/yyyy hh:mm".
class TCadastroLote
{
public:
    static const QString FormatoData;

    // A new lot: created now, active, consulting the restrictive list,
    // starting today at 00:00.
    explicit TCadastroLote(const QDateTime &Agora = QDateTime::currentDateTime());
    void Carregar(const TDaoLote &Lote);

    // The caption of the first field that fails, in the order of the form
    // ("Ativo/Inativo", "Descrição", "Skill", "Data Inicio", "Data Fim");
    // empty when every field is valid.
    QString Validar() const;
    // Stores the fields in the lot (validated first).
    void Aplicar(TDaoLote &Lote) const;

    qint64 Codigo = 0;
    QDateTime DataCriacao;
    TRegAtivo Ativo = TRegAtivo::atAtivo;
    bool ConsultaListaRestritiva = true;
    QString Descricao;
    int idSkill = 0;
    QString Inicio;
    QString Fim;
    int Prioridade = 0;
};
