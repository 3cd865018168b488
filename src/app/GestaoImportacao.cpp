/*
 * Holds the rules of the import screens: which file operations each import status allows and the
 * texts of each, and the run of one operation (status check, confirmation, protected execution,
 * final message). Two filters pass their choices to the DAOs' Selecionar calls. TCadastroLote
 * copies a lot into text fields, names the first invalid field and writes the fields back to the
 * lot.
 */
#include "app/GestaoImportacao.h"

#include "app/AcaoProtegida.h"
#include "data/import/DaoArquivo.h"
#include "data/import/DaoLote.h"
#include "foundation/Funcoes.h"
#include "foundation/Prompter.h"

namespace OperacoesArquivo {

const QString MsgNaoPermitida =
    QStringLiteral("Operação não permitida. Verifique o Status de Importação do arquivo.");

bool isPermitida(TOperacaoArquivo Operacao, TRegStatusImportacao Status)
{
    using S = TRegStatusImportacao;
    switch (Operacao) {
    case TOperacaoArquivo::Liberar:
        // Liberar is allowed from the not-released or discontinued status; Descontinuar only from
        // released; Excluir from any of those three. Any other status refuses every operation.
        return Status == S::siNaoLiberado || Status == S::siDescontinuado;
    case TOperacaoArquivo::Descontinuar:
        return Status == S::siLiberado;
    case TOperacaoArquivo::Excluir:
        return Status == S::siNaoLiberado || Status == S::siLiberado || Status == S::siDescontinuado;
    }
    return false;
}

const TTextos &Textos(TOperacaoArquivo Operacao)
{
    static const TTextos liberar{
        QStringLiteral("Liberar Arquivo"),
        QStringLiteral("Confirma a operação para LIBERAR o arquivo e seus respectivos leads para produção?"),
        QStringLiteral("O arquivo e os respectivos leads foram liberados para produção.")};
    static const TTextos descontinuar{
        QStringLiteral("Descontinuar Arquivo"),
        QStringLiteral("Confirma a operação para DESCONTINUAR o arquivo e seus respectivos leads?"),
        QStringLiteral("O arquivo e os respectivos leads foram descontinuados.")};
    static const TTextos excluir{QStringLiteral("Excluir Arquivo"),
                                 QStringLiteral("Confirma a operação para EXCLUIR o arquivo e seus respectivos leads?"),
                                 QStringLiteral("O arquivo e os respectivos leads foram excluídos.")};
    switch (Operacao) {
    case TOperacaoArquivo::Liberar:
        return liberar;
    case TOperacaoArquivo::Descontinuar:
        return descontinuar;
    case TOperacaoArquivo::Excluir:
        // Excluir, and any value outside the enum, returns the exclusion texts.
        break;
    }
    return excluir;
}

bool Executar(TOperacaoArquivo Operacao, TDaoArquivo &Arquivo, int idUsuario)
{
    const TTextos &textos = Textos(Operacao);
    const QString &titulo = textos.Titulo;
    // The status is read before the operation, so that Liberar can be told whether the file was
    // discontinued.
    const TRegStatusImportacao status = Arquivo.id_StatusImportacao;
    if (!isPermitida(Operacao, status)) {
        objPrompter().Aviso(MsgNaoPermitida, titulo);
        return false;
    }
    if (!objPrompter().Pergunta(textos.Pergunta, titulo))
        return false;
    const qint64 idArquivo = Arquivo.id_Arquivo;
    const qint64 idLote = Arquivo.id_Lote;
    const bool feito = ExecutarProtegido(titulo, [&] {
        switch (Operacao) {
        case TOperacaoArquivo::Liberar:
            Arquivo.LiberarArquivo(idArquivo, idUsuario, status == TRegStatusImportacao::siDescontinuado);
            break;
        case TOperacaoArquivo::Descontinuar:
            Arquivo.DescontinuarArquivo(idArquivo, idUsuario);
            break;
        case TOperacaoArquivo::Excluir:
            Arquivo.ExcluirArquivo(idArquivo, idLote);
            break;
        }
    });
    // The completion message is shown only when ExecutarProtegido reports the action as done.
    if (feito)
        objPrompter().Informacao(textos.MsgConcluida, titulo);
    return feito;
}

} // namespace OperacoesArquivo

bool isResumoFinalizado(int idTipoAgenda)
{
    // The ID is compared through its text form, as IDToRegTipoAgenda takes a string.
    return IDToRegTipoAgenda(QString::number(idTipoAgenda)) == TRegTipoAgenda::taFinalizado;
}

const QList<int> TFiltroLotes::OpcoesDias{5, 10, 15, 30, 45, 60};

void TFiltroLotes::Selecionar(TDaoLote &Lotes) const
{
    // The day limit applies only together with DisponiveisOuVencidos; otherwise -1 is passed.
    Lotes.Selecionar(DisponiveisOuVencidos, DisponiveisOuVencidos ? Dias : -1, idSkill,
                     Ativos ? TRegAtivo::atAtivo : TRegAtivo::atInativo);
}

bool TFiltroLotes::isVencidoOuInativo(const QString &StatusGeral)
{
    // Any status other than exactly "ATIVO", including an empty one, counts as expired or
    // inactive.
    return StatusGeral != QLatin1String("ATIVO");
}

const QList<int> TFiltroArquivos::OpcoesDias{7, 15, 30, 45, 60, 90};

void TFiltroArquivos::Selecionar(TDaoArquivo &Arquivos) const
{
    // 0 is passed as the day count when the list is not limited.
    Arquivos.SelecionarPorDias(LimitarDias ? Dias : 0, idSkill);
}

const QString TCadastroLote::FormatoData = QStringLiteral("dd/MM/yyyy hh:mm");

TCadastroLote::TCadastroLote(const QDateTime &Agora)
    : DataCriacao(Agora), Inicio(QDateTime(Agora.date(), QTime(0, 0)).toString(FormatoData))
{
}

void TCadastroLote::Carregar(const TDaoLote &Lote)
{
    Codigo = Lote.id_Lote;
    DataCriacao = Lote.lot_Data;
    Ativo = Lote.id_Ativo;
    ConsultaListaRestritiva = Lote.lot_ConsultaListaRestritiva;
    Descricao = Lote.lot_Desc;
    idSkill = Lote.id_Skill;
    Inicio = Lote.lot_Inicio.toString(FormatoData);
    Fim = Lote.lot_Fim.toString(FormatoData);
    Prioridade = Lote.lot_Prioridade;
}

QString TCadastroLote::Validar() const
{
    // Returns the name of the first invalid field, in form order, or an empty string when every
    // field is valid.
    if (Ativo == TRegAtivo::atNenhum)
        return QStringLiteral("Ativo/Inativo");
    if (Descricao.trimmed().isEmpty())
        return QStringLiteral("Descrição");
    if (idSkill <= 0)
        return QStringLiteral("Skill");
    if (!TFuncoes::StrToDateTimeDef(Inicio).isValid())
        return QStringLiteral("Data Inicio");
    if (!TFuncoes::StrToDateTimeDef(Fim).isValid())
        return QStringLiteral("Data Fim");
    return {};
}

void TCadastroLote::Aplicar(TDaoLote &Lote) const
{
    Lote.id_Lote = Codigo;
    Lote.id_Ativo = Ativo;
    Lote.lot_Desc = Descricao.trimmed();
    Lote.id_Skill = idSkill;
    // The dates are parsed again from the same texts that Validar checks.
    Lote.lot_Inicio = TFuncoes::StrToDateTimeDef(Inicio);
    Lote.lot_Fim = TFuncoes::StrToDateTimeDef(Fim);
    Lote.lot_Prioridade = Prioridade;
    Lote.lot_ConsultaListaRestritiva = ConsultaListaRestritiva;
}
