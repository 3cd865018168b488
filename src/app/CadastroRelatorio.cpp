/*
 * Checks report and list SQL by asking the server to prepare it through ConsultaRelatorio. It also
 * builds the dialog messages and the filter dialog's required-field check. Each check first
 * rewrites the text for verification and then hands it to Preparar. Preparar substitutes the
 * schema and turns a database error into a false TRetornoMsg carrying the server's message.
 */
#include "app/CadastroRelatorio.h"

#include "data/DataModuleConexao.h"
#include "data/reports/ConsultaRelatorio.h"

namespace CadastroRelatorio {
namespace {

TRetornoMsg Preparar(TDataModuleConexao &conexao, const QString &Texto, QStringList *Colunas)
{
    TRetornoMsg r;
    try {
        const QStringList colunas = ConsultaRelatorio::PrepararSemExecutar(conexao, conexao.ReplaceSQLSchema(Texto));
        if (Colunas)
            *Colunas = colunas;
        r.setTrue();
    } catch (const EErroBanco &e) {
        QString mensagem = e.mensagem();
        const QString prefixo = QStringLiteral("ConsultaRelatorio.PrepararSemExecutar: ");
        // The call's own prefix is stripped, so the user sees only the server's text.
        if (mensagem.startsWith(prefixo))
            mensagem = mensagem.mid(prefixo.size());
        r.setFalse(mensagem);
    }
    return r;
}

} // namespace

TRetornoMsg VerificarSql(TDataModuleConexao &conexao, const QString &Sql, const QList<TDefinicaoFiltro> &Filtros)
{
    TRetornoMsg r;
    // A blank text passes without contacting the server.
    if (Sql.trimmed().isEmpty()) {
        r.setTrue();
        return r;
    }
    return Preparar(conexao, FiltroRelatorioSql::TextoVerificacao(Sql, Filtros), nullptr);
}

TRetornoMsg VerificarComboSql(TDataModuleConexao &conexao, const QString &Sql)
{
    TRetornoMsg r;
    if (Sql.trimmed().isEmpty()) {
        r.setTrue();
        return r;
    }
    QStringList colunas;
    r = Preparar(conexao, FiltroRelatorioSql::TextoVerificacao(Sql, {}), &colunas);
    // Column names are compared case-insensitively. For example, "id, descricao" passes, while
    // "ID, NOME" fails with MsgSemIdDescricao; a parse failure keeps the server's message instead.
    if (r.Resultado && !(colunas.contains(QStringLiteral("ID"), Qt::CaseInsensitive)
                         && colunas.contains(QStringLiteral("DESCRICAO"), Qt::CaseInsensitive)))
        r.setFalse(MsgSemIdDescricao);
    return r;
}

QString MsgValidarSql(const TRetornoMsg &Resultado)
{
    return Resultado.Resultado ? MsgSintaxeCorreta
                               : QStringLiteral("Foi identificado uma falha de sintaxe no SQL:\n\n") + Resultado.Mensagem;
}

QString PerguntaFalhaSintaxe(const QString &Mensagem)
{
    return QStringLiteral("Foi identificado uma falha de sintaxe no SQL: \n\n") + Mensagem
        + QStringLiteral("\n\nDeseja continuar mesmo assim?");
}

// The checks run in dialog order and the first failure is returned.
QString CampoFiltroFaltando(const TCamposFiltro &c)
{
    if (!c.AtivoEscolhido)
        return QStringLiteral("Ativo");
    if (!c.FormatoEscolhido)
        return QStringLiteral("Formato Filtro");
    if (c.Descricao.trimmed().isEmpty())
        return QStringLiteral("Descrição");
    if (c.Tag.trimmed().isEmpty())
        return QStringLiteral("TAG");
    const bool comCampo = !c.Campo.trimmed().isEmpty();
    // With a field, any operator except the null one is accepted.
    if (comCampo && c.Operador == opNulo)
        return QStringLiteral("Operador");
    // Without a field, only the null operator or BETWEEN with a second tag passes; any other
    // operator asks for the field.
    if (!comCampo && c.Operador == opBetween && c.Tag2.trimmed().isEmpty())
        return QStringLiteral("Tabela.Campo Ou TAG 2 (Between)");
    if (!comCampo && c.Operador != opNulo && c.Operador != opBetween)
        return QStringLiteral("Taela.Campo");
    return {};
}

} // namespace CadastroRelatorio
