/*
 * Turns the lines of a lead file into lead rows in two passes that share one reader, LerLinhas.
 * For each non-blank line it restarts FLinha, runs AtualizarColuna for every layout column, then
 * calls a callback that differs per pass. Every 256th line it checks for cancellation and reports
 * progress. AtualizarColuna formats special fields, replaces synonym values with their IDs,
 * converts by value kind and stores the result in FLinha; DDD and phone columns go to
 * AtualizarTelefone instead. Preparar should run before ExecutarScripts, because its lead count
 * sizes the batches of lead numbers; with a count of 0 each number is fetched alone.
 */
#include "data/import/DaoImportarArquivo.h"

#include "data/ErroBanco.h"
#include "data/SequenceNextValue.h"
#include "data/import/DaoSinonimo.h"
#include "data/import/EscritaLeadsImportacao.h"
#include "data/import/TratamentosImportacao.h"
#include "data/import/ValorImportacao.h"
#include "data/leads/DaoDDD.h"
#include "foundation/Funcoes.h"

namespace {

const QString SequenciaPlanilha = QStringLiteral("<%CAMP>.SQ_ID_PLANILHA");
constexpr int IntervaloPasso = 256;

QString ChaveSinonimo(const QString &tabela, const QString &sinonimo)
{
    // Both parts are upper-cased, so lookup ignores case. Example: ("uf", "sp") gives "UF\nSP".
    // The newline keeps ("AB", "C") apart from ("A", "BC") as long as neither part holds one.
    return tabela.toUpper() + QLatin1Char('\n') + sinonimo.toUpper();
}

// An area code without its leading zeros; "" for none or zero.
QString NormalizarDDD(const QString &digitos)
{
    if (digitos.isEmpty())
        return {};
    bool ok = false;
    const qint64 numero = digitos.toLongLong(&ok);
    // Examples: "011" gives "11"; "000" gives ""; text too long for qint64 fails the conversion
    // and gives "".
    return ok && numero != 0 ? QString::number(numero) : QString();
}

// Lead numbers drawn in batches from the campaign's sequence.
class TNumerosPlanilha
{
public:
    explicit TNumerosPlanilha(TDataModuleConexao *conexao) : Sequencia(conexao) {}

    // Draws a new batch only when the current one is used up. Its size is the remaining count
    // clamped to 1..LoteNumeros: 2500 remaining fetches 1000, 3 remaining fetches 3.
    qint64 Proximo(int restantes)
    {
        if (Posicao >= Numeros.size()) {
            Numeros = Sequencia.getNextValues(SequenciaPlanilha,
                                              std::clamp(restantes, 1, TDaoImportarArquivo::LoteNumeros));
            Posicao = 0;
            // An empty answer, or one holding -1, is treated as a failure and aborts the line
            // being written.
            if (Numeros.isEmpty() || Numeros.contains(-1))
                throw EErroBanco(QStringLiteral("Não foi possível obter o número de um novo lead (") + SequenciaPlanilha
                                 + QStringLiteral("): ") + Sequencia.getLastError());
        }
        return Numeros.at(Posicao++);
    }

private:
    TSequenceNextValue Sequencia;
    QList<qint64> Numeros;
    qsizetype Posicao = 0;
};

} // namespace

TDaoImportarArquivo::TDaoImportarArquivo(TDataModuleConexao *conexao, std::vector<TColunaImportacao> colunas)
    : Conexao(conexao), FColunas(std::move(colunas))
{
    // Table and field names are upper-cased once here, so every later lookup and log entry sees
    // them in upper case.
    for (TColunaImportacao &c : FColunas) {
        c.Tabela = c.Tabela.toUpper();
        c.Campo = c.Campo.toUpper();
    }
}

TDaoImportarArquivo::~TDaoImportarArquivo() = default;

void TDaoImportarArquivo::Passo(qint64 maximo, qint64 posicao, const QString &texto)
{
    if (FOnStep)
        FOnStep(maximo, posicao, texto);
}

void TDaoImportarArquivo::VerificarCancelamento()
{
    // With no callback set, the import can never be cancelled. The exception leaves LerLinhas and
    // the phase that called it.
    if (FCancelado && FCancelado())
        throw ECancelamentoImportacao();
}

void TDaoImportarArquivo::CarregarDDDs()
{
    // The area codes load once per object, on the first phone that needs them.
    if (!FDDDs.isEmpty())
        return;
    TDaoDDD ddd(Conexao);
    ddd.Selecionar();
    for (ddd.First(); !ddd.isEOF(); ddd.Next())
        FDDDs.insert(NormalizarDDD(TFuncoes::getSomenteNumeros(ddd.ddd_Numero)), ddd.id_DDD);
}

QString TDaoImportarArquivo::getSinonimo(const QString &Tabela, const QString &Valor)
{
    // The optional tells "not loaded" apart from "loaded but empty", so an empty synonym table is
    // queried only once.
    if (!FSinonimos) {
        FSinonimos.emplace();
        TDaoSinonimo sinonimos(Conexao);
        sinonimos.Selecionar(0);
        for (sinonimos.First(); !sinonimos.isEOF(); sinonimos.Next()) {
            const QString chave = ChaveSinonimo(sinonimos.tab_Nome, sinonimos.sin_Sinonimo);
            if (!FSinonimos->contains(chave)) // the first one found counts
                FSinonimos->insert(chave, sinonimos.ID);
        }
    }
    // An unknown key gives an empty string, which the caller reads as "not found".
    return FSinonimos->value(ChaveSinonimo(Tabela, Valor));
}

void TDaoImportarArquivo::Logar(const TColunaImportacao &coluna, const QString &tipo, const QString &mensagem)
{
    // While the execution pass replays the rules, FRegistrarLog is false, so nothing is logged
    // twice.
    if (FRegistrarLog)
        FLog.push_back({FLinha.getLinha(), coluna.ColunaDesc, coluna.Tabela, coluna.Campo, tipo, mensagem});
}

void TDaoImportarArquivo::GerarNovaLinha(int Linha)
{
    FLinha.Iniciar(Linha);
}

void TDaoImportarArquivo::RegistrarLinhaEmBranco(int Linha)
{
    if (FRegistrarLog)
        FLog.push_back({Linha, QString(), QString(), QString(), QStringLiteral("Linha em Branco"),
                        QStringLiteral("Linha em branco no meio do arquivo. A linha foi ignorada.")});
}

void TDaoImportarArquivo::AtualizarColuna(const TColunaImportacao &coluna, const QString &Valor)
{
    QString valor = Valor.trimmed();
    const auto especial = IDToRegImportacaoCampoEspec(QString::number(coluna.idImportacaoCampo));
    // DDD and phone values skip synonyms and type conversion altogether.
    if (especial == TRegImportacaoCampoEspec::impcDDD || especial == TRegImportacaoCampoEspec::impcTelefone) {
        AtualizarTelefone(coluna, valor);
        return;
    }
    // CPF/CNPJ formatting and name upper-casing happen before the synonym lookup, so the lookup
    // sees the normalized text.
    if (especial == TRegImportacaoCampoEspec::impCPFCNPJ)
        valor = TFuncoes::getCPFCNPJFmt(valor);
    else if (especial == TRegImportacaoCampoEspec::impcNome)
        valor = valor.toUpper();

    if (coluna.UsaSinonimo && !coluna.TabelaSinonimo.isEmpty() && !valor.isEmpty()) {
        QString id = getSinonimo(coluna.TabelaSinonimo, valor);
        // A missing synonym is logged, and the value falls back to the ID of the table's "NULL"
        // synonym. If that also fails, the value becomes empty.
        if (id.isEmpty()) {
            Logar(coluna, QStringLiteral("Sinonimo Não Encontrado"),
                  QStringLiteral("Não foi possível encontrar o ID na tabela de Sinonimos. Valor=\"") + valor
                      + QLatin1Char('"'));
            id = getSinonimo(coluna.TabelaSinonimo, QStringLiteral("NULL"));
        }
        valor = id;
    }

    const int tabela = TLinhaImportacao::IndiceTabela(coluna.Tabela);
    // An unknown target table drops the value after logging it, even when a synonym was already
    // resolved.
    if (tabela < 0) {
        Logar(coluna, QStringLiteral("Campo Não Encontrado"),
              QStringLiteral("Não foi possível localizar o respectivo campo na importação."));
        return;
    }
    const TResultadoValorImportacao r =
        ValorImportacao::Converter(coluna.TipoCampo, valor, coluna.TamanhoMax, coluna.Formato);
    if (r.isLogado())
        Logar(coluna, r.TipoLog, r.Mensagem);
    // A converted value can be logged and still stored; only a refused one is dropped.
    if (!r.Recusado)
        FLinha.setValor(tabela, coluna.Campo, r.Literal);
}

void TDaoImportarArquivo::AtualizarTelefone(const TColunaImportacao &coluna, const QString &valor)
{
    const QString digitos = TFuncoes::getSomenteNumeros(valor);
    if (IDToRegImportacaoCampoEspec(QString::number(coluna.idImportacaoCampo)) == TRegImportacaoCampoEspec::impcDDD) {
        // A DDD column only remembers its normalized code. That code applies to the next phone
        // column of the same line, so the layout must list the DDD column before the phone column.
        FLinha.DDDPendente = NormalizarDDD(digitos);
        return;
    }
    TRetTelefoneFmt telefone = TFuncoes::getTelefoneFmt(digitos);
    // A pending DDD overrides the one parsed from the number; an empty one (for example "0") keeps
    // the parsed DDD. Example: DDD "011" and phone "987654321" give DDD "11".
    if (!FLinha.DDDPendente.isEmpty())
        telefone.DDD = FLinha.DDDPendente;
    // The pending code is cleared even when the phone is empty, so it is used by at most one phone
    // column.
    FLinha.DDDPendente.clear();
    if (telefone.Telefone.isEmpty())
        return;
    CarregarDDDs();
    const auto ddd = FDDDs.constFind(NormalizarDDD(telefone.DDD));
    // A phone whose DDD is not in the table is dropped without a log entry.
    if (ddd != FDDDs.constEnd())
        FLinha.addTelefone(ddd.value(), telefone.Telefone);
}

void TDaoImportarArquivo::LerLinhas(TFonteLinhasImportacao &fonte, const QString &passo,
                                    const std::function<void()> &aoLerLinha)
{
    const int total = fonte.getQtdeLinhas();
    // Both passes rewind the source, so each starts at the first data line.
    fonte.Reiniciar();
    int linha = 0;
    QStringList campos;
    bool emBranco = false;
    while (fonte.Proxima(linha, campos, emBranco)) {
        if (emBranco) {
            // Blank lines are logged and skipped before the callback runs, so they never count as
            // leads. A blank 256th line also skips that cancellation check.
            RegistrarLinhaEmBranco(linha);
            continue;
        }
        GerarNovaLinha(linha);
        for (const TColunaImportacao &coluna : FColunas)
            AtualizarColuna(coluna, coluna.ValorDe(campos));
        aoLerLinha();
        if (linha % IntervaloPasso == 0) {
            VerificarCancelamento();
            // A text holding "%1" gets the line number; any other text is shown as it is.
            Passo(total, linha, passo.contains(QLatin1String("%1")) ? passo.arg(linha) : passo);
        }
    }
}

int TDaoImportarArquivo::Preparar(TFonteLinhasImportacao &fonte)
{
    FLog.clear();
    FRegistrarLog = true;
    FQtdeLeads = 0;
    const QString passo = QStringLiteral("Montando script de importação");
    Passo(fonte.getQtdeLinhas(), 0, passo);
    // The callback counts only non-blank lines, and that count is what Preparar answers.
    LerLinhas(fonte, passo, [this] { ++FQtdeLeads; });
    Passo(fonte.getQtdeLinhas(), fonte.getQtdeLinhas(), passo);
    return FQtdeLeads;
}

int TDaoImportarArquivo::ExecutarScripts(TFonteLinhasImportacao &fonte, qint64 idCampanha, qint64 idLote,
                                         qint64 idArquivo, const TRecParamTratamentoImp &ParamTratamento)
{
    const qint64 ultima = fonte.getQtdeLinhas();
    // Example: 1000 lines give a maximum of 1006. Lines fill 0..1000, each treatment adds 1, and
    // the last call jumps to 1006 whatever the treatment count.
    const qint64 maximo = ultima + 6;
    Passo(maximo, 0, QStringLiteral("Executando script de importação"));

    // The list was made by the preparation: the same rules run again here
    // without logging twice.
    FRegistrarLog = false;
    int gravados = 0;
    qint64 idUltimoTelefoneAnterior = 0;
    {
        TEscritaLeadsImportacao escrita(Conexao, FColunas, {idCampanha, idLote, idArquivo});
        TNumerosPlanilha numeros(Conexao);
        LerLinhas(fonte, QStringLiteral("Linha %1 - Executando script de importação"), [&] {
            // The remaining count shrinks as leads are written. With 2500 leads the batches are
            // 1000, 1000, then 500.
            escrita.Adicionar(numeros.Proximo(std::max(FQtdeLeads - gravados, 1)), FLinha);
            ++gravados;
        });
        VerificarCancelamento();
        Passo(maximo, ultima, QStringLiteral("Gravando os telefones dos leads"));
        // The last phone ID from before this file's phones were written is handed to the
        // treatments.
        idUltimoTelefoneAnterior = escrita.GravarTelefones();
    }
    FRegistrarLog = true;

    qint64 posicao = ultima;
    TTratamentosImportacao::Executar(Conexao, idArquivo, idUltimoTelefoneAnterior, ParamTratamento, [&](const QString &nome) {
        VerificarCancelamento();
        Passo(maximo, ++posicao, QStringLiteral("Executando tratamento: ") + nome);
    });
    Passo(maximo, maximo, QStringLiteral("Fim da importação."));
    return gravados;
}

QList<int> TDaoImportarArquivo::getLinhasComInconsistencia() const
{
    QList<int> linhas;
    for (const TRegLogImportacao &r : FLog)
        if (linhas.isEmpty() || linhas.last() != r.Linha)
            linhas.append(r.Linha);
    return linhas;
}
