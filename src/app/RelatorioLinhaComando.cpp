/*
 * Turns command-line arguments into report options, then runs a stored report into a CSV or XLSX
 * file. LerArgumentos reads the argument list once, taking each option's value through the proximo
 * lambda. It succeeds only when a report id and exactly one output file were given. Executar loads
 * the report and its active filters, matches each typed filter to a definition by its tag with the
 * angle brackets removed, and parses the value with LerValor. It then checks required filters,
 * builds the SQL, runs it in a read-only session and hands the resulting grid to the exporter.
 * Executar answers 0 on success, 2 for a typed filter that matches nothing, and 1 for every other
 * refusal or exception.
 */
#include "app/RelatorioLinhaComando.h"

#include "app/ExportacaoGrade.h"
#include "data/DAO.h"
#include "data/reports/ConsultaRelatorio.h"
#include "data/reports/DaoFiltroRelatorio.h"
#include "data/reports/DaoRelatorio.h"
#include "foundation/Funcoes.h"

namespace RelatorioLinhaComando {
namespace {

// Normalises a tag so typed and stored tags compare equal: "<NOME>", " NOME " and "NOME" all give
// "NOME". Only a matching outer pair is removed, so "<NOME" stays as it is.
QString SemColchetes(QString tag)
{
    tag = tag.trimmed();
    // For "<>" both checks pass and mid(1, 0) gives an empty tag.
    if (tag.startsWith(QLatin1Char('<')) && tag.endsWith(QLatin1Char('>')))
        tag = tag.mid(1, tag.size() - 2);
    return tag;
}

// Tries the formats in order and the first valid parse wins; "dd/MM/yyyy HH:mm" does not match
// text with seconds, so the ":ss" forms come after it.
QVariant LerData(const QString &texto, bool comHora)
{
    const QString t = texto.trimmed();
    if (comHora) {
        for (const char *formato : {"dd/MM/yyyy HH:mm", "yyyy-MM-dd HH:mm", "dd/MM/yyyy HH:mm:ss", "yyyy-MM-dd HH:mm:ss"}) {
            const QDateTime dh = QDateTime::fromString(t, QLatin1String(formato));
            if (dh.isValid())
                return dh;
        }
        // A failed parse returns an invalid QDateTime or QDate, not an empty QVariant, so
        // LerValor's isValid() test reports the failure.
        return QDateTime();
    }
    for (const char *formato : {"dd/MM/yyyy", "yyyy-MM-dd"}) {
        const QDate d = QDate::fromString(t, QLatin1String(formato));
        if (d.isValid())
            return d;
    }
    return QDate();
}

// The value of one filter as the window's input would give it.
bool LerValor(const TDefinicaoFiltro &def, const QString &texto, TValorFiltro &valor, QString &erro)
{
    // BETWEEN splits at the first "..": "10..20" gives "10" and "20", while "1..2..3" gives "1"
    // and "2..3". Other filters keep the whole text as Valor1 and leave Valor2 empty.
    QString v1 = texto, v2;
    if (def.isBetween()) {
        const qsizetype i = texto.indexOf(QStringLiteral(".."));
        if (i < 0) {
            erro = QStringLiteral("O filtro \"%1\" pede dois valores: VALOR1..VALOR2.").arg(def.Descricao);
            return false;
        }
        v1 = texto.left(i);
        v2 = texto.mid(i + 2);
    }
    valor.Preenchido = true;
    // A combo takes its item's ID as plain text even when its format is a date, so only non-combo
    // date filters are parsed.
    const bool data = !def.Combo
        && (def.Formato == TRegFormatoFiltro::ffData || def.Formato == TRegFormatoFiltro::ffDataHora);
    if (!data) {
        valor.Valor1 = v1;
        valor.Valor2 = v2;
        return true;
    }
    const bool comHora = def.Formato == TRegFormatoFiltro::ffDataHora;
    valor.Valor1 = LerData(v1, comHora);
    valor.Valor2 = def.isBetween() ? LerData(v2, comHora) : QVariant();
    // The value is valid only when Valor1 parses and, for BETWEEN, Valor2 parses too.
    const bool ok = (comHora ? valor.Valor1.toDateTime().isValid() : valor.Valor1.toDate().isValid())
        && (!def.isBetween() || (comHora ? valor.Valor2.toDateTime().isValid() : valor.Valor2.toDate().isValid()));
    if (!ok)
        erro = QStringLiteral("A data informada no filtro \"%1\" não é válida.").arg(def.Descricao);
    return ok;
}

} // namespace

// Index 0 is skipped as the program name. Repeating --login, --campanha or --relatorio keeps the
// last value, while --filtro accumulates.
std::optional<TOpcoesRelatorio> LerArgumentos(const QStringList &argumentos, QString &erro)
{
    TOpcoesRelatorio opcoes;
    bool temSaida = false;
    for (int i = 1; i < argumentos.size(); ++i) {
        const QString &arg = argumentos[i];
        // Captures i by reference, so taking a value also moves the loop past it.
        auto proximo = [&](QString &valor) {
            if (i + 1 >= argumentos.size()) {
                erro = QStringLiteral("Falta o valor de %1.").arg(arg);
                return false;
            }
            valor = argumentos[++i];
            return true;
        };
        auto numero = [&](qint64 &valor) {
            QString texto;
            if (!proximo(texto))
                return false;
            bool ok = false;
            valor = texto.toLongLong(&ok);
            // Zero, negative and non-numeric text are all refused: "--campanha 0" fails.
            if (!ok || valor <= 0)
                erro = QStringLiteral("%1 pede um número: \"%2\".").arg(arg, texto);
            return ok && valor > 0;
        };
        QString valor;
        if (arg == QLatin1String("--login")) {
            if (!proximo(opcoes.Login))
                return std::nullopt;
        } else if (arg == QLatin1String("--campanha")) {
            if (!numero(opcoes.idCampanha))
                return std::nullopt;
        } else if (arg == QLatin1String("--relatorio")) {
            if (!numero(opcoes.idRelatorio))
                return std::nullopt;
        } else if (arg == QLatin1String("--filtro")) {
            if (!proximo(valor))
                return std::nullopt;
            // igual <= 0 refuses both a missing '=' (-1) and an empty tag ("=5" gives 0). Only the
            // first '=' splits, so "A=b=c" gives tag "A" and value "b=c", and "A=" gives an empty
            // value.
            const qsizetype igual = valor.indexOf(QLatin1Char('='));
            if (igual <= 0) {
                erro = QStringLiteral("--filtro pede TAG=VALOR: \"%1\".").arg(valor);
                return std::nullopt;
            }
            opcoes.Filtros.append({valor.left(igual), valor.mid(igual + 1)});
        } else if (arg == QLatin1String("--csv") || arg == QLatin1String("--xlsx")) {
            // A second output option is refused whatever its kind, so "--csv x --xlsx y" fails.
            if (temSaida) {
                erro = QStringLiteral("Informe apenas um arquivo de saída (--csv ou --xlsx).");
                return std::nullopt;
            }
            if (!proximo(opcoes.Arquivo))
                return std::nullopt;
            opcoes.Xlsx = arg == QLatin1String("--xlsx");
            temSaida = true;
        } else if (arg == QLatin1String("--utf8")) {
            // Executar reads Utf8 only in the CSV branch, so with --xlsx this option has no
            // effect.
            opcoes.Utf8 = true;
        } else {
            erro = QStringLiteral("Argumento desconhecido: \"%1\".").arg(arg);
            return std::nullopt;
        }
    }
    // Only the report id and the output file are required here; login and campaign may be absent.
    if (opcoes.idRelatorio <= 0)
        erro = QStringLiteral("Informe o relatório (--relatorio ID).");
    else if (!temSaida)
        erro = QStringLiteral("Informe o arquivo de saída (--csv ARQUIVO ou --xlsx ARQUIVO).");
    else
        return opcoes;
    return std::nullopt;
}

int Executar(const TOpcoesRelatorio &opcoes, TDataModuleConexao *conexao, const TContextoRelatorio &Contexto,
             QTextStream &saida, QTextStream &erro)
{
    // Any std::exception thrown from loading, SQL building, querying or export ends in the catch
    // below with status 1.
    try {
        TDaoRelatorio relatorio(conexao);
        // A count of 0 means no report row has that id.
        if (relatorio.Selecionar(QString::number(opcoes.idRelatorio)) == 0) {
            erro << "Registro solicitado não foi encontrado. Feche e tente novamente.\n";
            return 1;
        }
        if (relatorio.getSQL().trimmed().isEmpty()) {
            erro << "SQL do relatório não foi definido, Verifique.\n";
            return 1;
        }
        TDaoFiltroRelatorio daoFiltros(conexao);
        // Only active filters are loaded, so a tag that belongs only to an inactive filter ends as
        // unmatched, with status 2.
        daoFiltros.Selecionar({}, QString::number(opcoes.idRelatorio), TRegAtivo::atAtivo);
        QList<TFiltroPreenchido> filtros;
        QStringList usados;
        for (daoFiltros.First(); !daoFiltros.isEOF(); daoFiltros.Next()) {
            TFiltroPreenchido f{TDefinicaoFiltro::De(daoFiltros), {}};
            // A filter skipped here never enters usados, so typing its tag also gives status 2.
            if (!f.Definicao.Combo && f.Definicao.Formato == TRegFormatoFiltro::ffNenhum)
                continue; // no input: the window shows none either
            // Every typed pair is checked against each definition. If a tag is typed twice, the
            // later value overwrites the earlier one in f.Valor.
            for (const auto &[tag, valor] : opcoes.Filtros)
                if (SemColchetes(tag) == SemColchetes(f.Definicao.Tag)) {
                    QString motivo;
                    if (!LerValor(f.Definicao, valor, f.Valor, motivo)) {
                        erro << motivo << '\n';
                        return 1;
                    }
                    usados << SemColchetes(tag);
                }
            filtros << f;
        }
        // Runs only after all definitions are read, so a parse error (status 1) is reported before
        // an unknown tag (status 2).
        for (const auto &[tag, valor] : opcoes.Filtros)
            if (!usados.contains(SemColchetes(tag))) {
                erro << "O relatório não tem o filtro \"" << tag << "\".\n";
                return 2;
            }
        // A non-negative index names the first required filter that was left empty.
        const int vazio = FiltroRelatorioSql::PrimeiroObrigatorioVazio(filtros);
        if (vazio >= 0) {
            erro << TFuncoes::getMsgCampoObrigatorio(filtros[vazio].Definicao.Descricao) << '\n';
            return 1;
        }
        TSqlRelatorio sql;
        QString motivo;
        if (!FiltroRelatorioSql::Montar(relatorio.getSQL(), filtros, Contexto, sql, motivo)) {
            erro << motivo << '\n';
            return 1;
        }
        TDaoGenerico resultado(conexao);
        {
            TSessaoSomenteLeitura somenteLeitura(*conexao);
            resultado.ExecutarQueryPronta(sql.getPronto(*conexao));
        }
        TGradeExportacao grade;
        grade.DataSet = resultado.getDataSet();
        // Every column of the result is exported in query order, under its own title.
        for (int c = 0; c < grade.DataSet->getQtdeColunas(); ++c) {
            grade.Colunas << c;
            grade.Titulos << grade.DataSet->getColuna(c).Titulo;
        }
        if (opcoes.Xlsx) {
            ExportacaoGrade::TResultadoXlsx r;
            if (!ExportacaoGrade::ExportarXlsx(grade, opcoes.Arquivo, r, motivo)) {
                erro << motivo << '\n';
                return 1;
            }
            // Truncated cells are only reported as a warning; the export still answers 0.
            if (r.CelulasCortadas > 0)
                erro << r.CelulasCortadas << " célula(s) tinham mais de " << ExportacaoGrade::MaxCaracteresCelula
                     << " caracteres e foram cortadas.\n";
        } else {
            const auto r = ExportacaoGrade::ExportarCSV(grade, opcoes.Arquivo,
                                                        opcoes.Utf8 ? ExportacaoGrade::TCodificacaoCSV::Utf8ComBom
                                                                    : ExportacaoGrade::TCodificacaoCSV::Windows1252);
            // Characters written as "?" give a warning, not a failure.
            if (r.CaracteresForaCodigo > 0)
                erro << r.CaracteresForaCodigo
                     << " caractere(s) não existem em Windows-1252 e foram gravados como \"?\"; use --utf8 para "
                        "mantê-los.\n";
        }
        // Only this summary goes to standard output; every other message goes to erro.
        saida << "Foram localizados " << resultado.RecordCount() << " registros.\n";
        return 0;
    } catch (const std::exception &e) {
        erro << QString::fromUtf8(e.what()) << '\n';
        return 1;
    }
}

} // namespace RelatorioLinhaComando
