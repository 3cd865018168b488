/*
 * Turns command-line arguments into import options and runs one lead import with them, ending with
 * a printed summary. LerArgumentos checks the arguments into a TOpcoesImportacao whose empty
 * optionals mean "take the layout's value". Executar loads the active layout and fills every
 * missing file and treatment parameter from its fields. It then prepares the import for a new or
 * an existing lot, prints the inconsistency log, executes, releases the file if asked, and prints
 * the file record and its initial tabulations. Progress goes to one stream and the result to
 * another, and the return value is the exit status.
 */
#include "app/ImportacaoLinhaComando.h"

#include "app/ImportarArquivo.h"
#include "app/RegrasImportarArquivo.h"
#include "data/DAO.h"
#include "data/import/DaoArquivo.h"
#include "data/import/DaoLayout.h"
#include "data/import/DaoLote.h"
#include "data/import/DaoResumoLote.h"
#include "foundation/ArquivoCSV.h"
#include "foundation/Tipos.h"

#include <QCommandLineParser>
#include <QDate>
#include <QElapsedTimer>
#include <QFileInfo>

#include "app/MedidorProgresso.h"

namespace ImportacaoLinhaComando {

namespace {

// Takes only a whole number above zero after trimming. "0", "-3", "abc" and "" all give nullopt,
// so every numeric option refuses zero.
std::optional<qint64> Numero(const QString &texto)
{
    bool ok = false;
    const qint64 n = texto.trimmed().toLongLong(&ok);
    return ok && n > 0 ? std::optional<qint64>(n) : std::nullopt;
}

// ";" and "," are taken as given. "tab" in any case, or a real tab character, gives a tab.
// Anything else, e.g. "|", is refused.
std::optional<QChar> SeparadorDe(const QString &texto)
{
    if (texto == QLatin1String(";") || texto == QLatin1String(","))
        return texto.at(0);
    if (texto.compare(QLatin1String("tab"), Qt::CaseInsensitive) == 0 || texto == QLatin1String("\t"))
        return QChar(QLatin1Char('\t'));
    return std::nullopt;
}

} // namespace

std::optional<TOpcoesImportacao> LerArgumentos(const QStringList &argumentos, QString &erro)
{
    QCommandLineParser p;
    // A single-dash word is read as a long option, so "-layout 3" means the same as "--layout 3".
    p.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Options given a value name take a value. Those built from the name alone are plain switches.
    // The empty list gives no short alias.
    const QCommandLineOption login(QStringLiteral("login"), {}, QStringLiteral("LOGIN"));
    const QCommandLineOption campanha(QStringLiteral("campanha"), {}, QStringLiteral("ID"));
    const QCommandLineOption layout(QStringLiteral("layout"), {}, QStringLiteral("ID"));
    const QCommandLineOption loteNovo(QStringLiteral("lote-novo"), {}, QStringLiteral("DESCRICAO"));
    const QCommandLineOption lote(QStringLiteral("lote"), {}, QStringLiteral("ID"));
    const QCommandLineOption skill(QStringLiteral("skill"), {}, QStringLiteral("ID"));
    const QCommandLineOption dias(QStringLiteral("dias"), {}, QStringLiteral("N"));
    const QCommandLineOption semLista(QStringLiteral("sem-lista-restritiva"));
    const QCommandLineOption separador(QStringLiteral("separador"), {}, QStringLiteral("SEP"));
    const QCommandLineOption cabecalho(QStringLiteral("cabecalho"));
    const QCommandLineOption semCabecalho(QStringLiteral("sem-cabecalho"));
    const QCommandLineOption descansoTel(QStringLiteral("descanso-telefone"));
    const QCommandLineOption descansoCPF(QStringLiteral("descanso-cpf"));
    const QCommandLineOption diasDescanso(QStringLiteral("dias-descanso"), {}, QStringLiteral("N"));
    const QCommandLineOption abertoTel(QStringLiteral("aberto-telefone"));
    const QCommandLineOption abertoCPF(QStringLiteral("aberto-cpf"));
    const QCommandLineOption todosSkills(QStringLiteral("todos-skills"));
    const QCommandLineOption skillDoLote(QStringLiteral("skill-do-lote"));
    const QCommandLineOption liberar(QStringLiteral("liberar"));
    p.addOptions({login, campanha, layout, loteNovo, lote, skill, dias, semLista, separador, cabecalho, semCabecalho,
                  descansoTel, descansoCPF, diasDescanso, abertoTel, abertoCPF, todosSkills, skillDoLote, liberar});
    // An unknown option or a value-taking option without its value fails here, and the parser's
    // own text is handed back.
    if (!p.parse(argumentos)) {
        erro = p.errorText();
        return std::nullopt;
    }

    TOpcoesImportacao o;
    // The login is copied even when absent, giving an empty string; nothing here checks it.
    o.Login = p.value(login).trimmed();
    // On a bad value this fills erro with the option's name, e.g. "--dias: informe um número maior
    // que zero.". Each caller must still return nullopt itself.
    auto numeroObrigatorio = [&](const QCommandLineOption &opcao, const char *nome) -> std::optional<qint64> {
        const auto n = Numero(p.value(opcao));
        if (!n)
            erro = QStringLiteral("--%1: informe um número maior que zero.").arg(QLatin1String(nome));
        return n;
    };
    // The campaign is optional; without it idCampanha stays 0.
    if (p.isSet(campanha)) {
        const auto n = numeroObrigatorio(campanha, "campanha");
        if (!n) return std::nullopt;
        o.idCampanha = *n;
    }
    // Presence is checked before the value, so a missing layout and a bad layout number get
    // different messages.
    if (!p.isSet(layout)) {
        erro = QStringLiteral("Informe o layout de importação (--layout ID).");
        return std::nullopt;
    }
    const auto idLayout = numeroObrigatorio(layout, "layout");
    if (!idLayout) return std::nullopt;
    o.idLayout = int(*idLayout);

    // Exactly one of the two is allowed. Both set or neither set gives the same refusal.
    if (p.isSet(loteNovo) == p.isSet(lote)) {
        erro = QStringLiteral("Escolha entre criar um novo lote (--lote-novo DESCRIÇÃO) ou complementar um lote já "
                              "existente (--lote ID).");
        return std::nullopt;
    }
    // A description of only spaces is trimmed to empty and refused.
    if (p.isSet(loteNovo)) {
        o.LoteNovo = p.value(loteNovo).trimmed();
        if (o.LoteNovo->isEmpty()) {
            erro = QStringLiteral("Campo \"Descrição\" do novo lote é obrigatório.");
            return std::nullopt;
        }
    } else {
        const auto n = numeroObrigatorio(lote, "lote");
        if (!n) return std::nullopt;
        o.idLote = *n;
    }
    // Skill and days are read whatever the lot choice, but Executar uses them only for a new lot.
    if (p.isSet(skill)) {
        const auto n = numeroObrigatorio(skill, "skill");
        if (!n) return std::nullopt;
        o.idSkill = int(*n);
    }
    if (p.isSet(dias)) {
        const auto n = numeroObrigatorio(dias, "dias");
        if (!n) return std::nullopt;
        o.Dias = int(*n);
    }
    o.ConsultaListaRestritiva = !p.isSet(semLista);
    if (p.isSet(separador)) {
        o.Separador = SeparadorDe(p.value(separador));
        if (!o.Separador) {
            erro = QStringLiteral("--separador: use \";\", \",\" ou tab.");
            return std::nullopt;
        }
    }
    // With neither switch, Cabecalho stays unset and the layout's lay_Header decides. With both,
    // --cabecalho wins.
    if (p.isSet(cabecalho) || p.isSet(semCabecalho))
        o.Cabecalho = p.isSet(cabecalho);
    // These switches can only set true. Leaving one out keeps the optional empty, so the layout's
    // flag applies.
    if (p.isSet(descansoTel)) o.DescansoTelefone = true;
    if (p.isSet(descansoCPF)) o.DescansoCPF = true;
    if (p.isSet(abertoTel)) o.LeadAbertoTelefone = true;
    if (p.isSet(abertoCPF)) o.LeadAbertoCPF = true;
    if (p.isSet(todosSkills) || p.isSet(skillDoLote))
        o.TodosSkills = p.isSet(todosSkills);
    if (p.isSet(diasDescanso)) {
        const auto n = numeroObrigatorio(diasDescanso, "dias-descanso");
        if (!n) return std::nullopt;
        o.DiasDescanso = int(*n);
    }
    o.Liberar = p.isSet(liberar);
    // QCommandLineParser takes the first argument as the program name, so exactly one argument
    // must remain: the file.
    if (p.positionalArguments().size() != 1) {
        erro = QStringLiteral("Informe um arquivo a importar.");
        return std::nullopt;
    }
    o.Arquivo = p.positionalArguments().constFirst();
    return o;
}

int Executar(const TOpcoesImportacao &opcoes, TDataModuleConexao *conexao, qint64 idCampanha, int idUsuario,
             QTextStream &saida, QTextStream &progresso, bool terminal)
{
    // The layout's defaults, as the import screen proposes them.
    TDaoLayout layout(conexao);
    // Selecionar answers the number of rows; 0 means no active layout with this id. The layout
    // stays on its row for the campo and flag reads below.
    if (layout.Selecionar(opcoes.idLayout, TRegAtivo::atAtivo) == 0) {
        saida << "Layout de importação " << opcoes.idLayout << " não encontrado ou inativo.\n";
        return 1;
    }
    // campo reads a field of the selected layout row, and flag turns that field's text into a bool
    // through TDAO::StrToBoolean.
    auto campo = [&](const char *nome) { return layout.FieldByName(QString::fromLatin1(nome)); };
    auto flag = [&](const char *nome) { return TDAO::StrToBoolean(campo(nome).asString()); };

    TRecParamArquivo arquivo;
    // The path is made absolute, so loading does not depend on the working directory.
    arquivo.FileName = QFileInfo(opcoes.Arquivo).absoluteFilePath();
    const QString extensao = QFileInfo(opcoes.Arquivo).suffix().toLower();
    // The extension is lowered first, so "DADOS.CSV" is accepted.
    if (extensao != QLatin1String("csv") && extensao != QLatin1String("xlsx")) {
        saida << "O arquivo selecionado não tem a extenção válida. Verifique.\n";
        return 1;
    }
    arquivo.idTipoArquivoLayout =
        extensao == QLatin1String("xlsx") ? TRegTipoArquivoLayout::talExcel : TRegTipoArquivoLayout::talCSV;
    // A given separator wins. Otherwise the layout's lay_SeparadorCSV is mapped to an index and
    // back to a character.
    arquivo.SeparadorCSV = opcoes.Separador.value_or(
        RegrasImportarArquivo::SeparadorDoIndice(SeparadorCSVToIndex(campo("lay_SeparadorCSV").asString())));
    arquivo.PossuiHeader = opcoes.Cabecalho.value_or(flag("lay_Header"));

    TRecParamTratamentoImp tratamento;
    // Each treatment takes the command-line value when given, else the layout's flag or day count.
    tratamento.DescansoTelefone = opcoes.DescansoTelefone.value_or(flag("lay_RegraDescansoTel"));
    tratamento.DescansoCPF = opcoes.DescansoCPF.value_or(flag("lay_RegraDescansoCPF"));
    tratamento.LeadAbertoTelefone = opcoes.LeadAbertoTelefone.value_or(flag("lay_RegraLeadAbertoTel"));
    tratamento.LeadAbertoCPF = opcoes.LeadAbertoCPF.value_or(flag("lay_RegraLeadAbertoCPF"));
    tratamento.DiasDescanso = opcoes.DiasDescanso.value_or(int(campo("lay_RegraDescansoDias").asInteger()));
    const bool todosSkills = opcoes.TodosSkills.value_or(flag("lay_RegraBuscarTodosSkills"));
    // A rest rule needs a positive day count. For example, --descanso-cpf with a layout day count
    // of 0 and no --dias-descanso gives status 2 before the file is read.
    if ((tratamento.DescansoTelefone || tratamento.DescansoCPF) && tratamento.DiasDescanso <= 0) {
        saida << "Escolha a quantidade de dias para aplicar a regra de descanso.\n";
        return 2;
    }

    TImportarArquivo importar(conexao, idCampanha);
    TMedidorProgresso medidor;
    QElapsedTimer relogio;
    relogio.start();
    int ultimoDecimo = -1;
    // When maximo is 0 or less, texto is a status with no scale. A non-empty text is printed; on a
    // terminal it ends with clear-to-end-of-line and a carriage return, so the next output
    // overwrites it. An empty text only flushes.
    importar.setOnStep([&](qint64 maximo, qint64 posicao, const QString &texto) {
        if (maximo <= 0) {
            if (!texto.isEmpty())
                progresso << texto << (terminal ? "\x1b[K\r" : "\n");
            progresso.flush();
            return;
        }
        // The meter is fed the elapsed milliseconds.
        medidor.Registrar(maximo, posicao, relogio.elapsed());
        // For example, posicao 2500 of maximo 10000 gives 25.
        const int pct = int(posicao * 100 / maximo);
        // On a terminal every step rewrites one line. Otherwise a line is printed only when pct/10
        // changes, so at most 11 lines (0%, 10%, …, 100%). ultimoDecimo starts at -1, so the first
        // step always prints.
        if (terminal) {
            progresso << pct << "% - " << texto << "  " << medidor.getTexto() << "\x1b[K\r";
        } else if (pct / 10 != ultimoDecimo) {
            ultimoDecimo = pct / 10;
            progresso << pct << "% - " << texto << "  " << medidor.getTexto() << '\n';
        }
        progresso.flush();
    });

    // Refusals found here return 2. A std::exception thrown by preparation or execution becomes
    // status 1 in the catch below.
    try {
        int idSkillLote = 0;
        if (opcoes.LoteNovo) {
            TRecParamNovoLote novo;
            novo.Descricao = *opcoes.LoteNovo;
            // The skill comes from --skill, else from the layout's id_Skill_NovoLote. A result of
            // 0 or less is refused.
            novo.idSkill = opcoes.idSkill.value_or(int(campo("id_Skill_NovoLote").asInteger()));
            if (novo.idSkill <= 0) {
                saida << "Campo \"Skill\" do novo lote é obrigatório.\n";
                return 2;
            }
            // The validity counts today as its first day: 30 days ends at today+29. Zero or a
            // negative count is taken as 1, ending today. PrepararImportacaoNovoLote later moves
            // the end to 23:59:59.
            const int diasVigencia = opcoes.Dias.value_or(int(campo("lay_DiasVigencia_NovoLote").asInteger()));
            novo.VigenciaInicio = QDateTime(QDate::currentDate(), QTime(0, 0));
            novo.VigenciaFim = QDateTime(QDate::currentDate().addDays(std::max(diasVigencia, 1) - 1), QTime(0, 0));
            novo.ConsultaListaRestritiva = opcoes.ConsultaListaRestritiva;
            idSkillLote = novo.idSkill;
            tratamento.idSkill = todosSkills ? QString() : QString::number(idSkillLote);
            importar.PrepararImportacaoNovoLote(opcoes.idLayout, arquivo, tratamento, novo);
        } else {
            TRecParamLoteComplemento complemento;
            complemento.idLote = opcoes.idLote;
            // The lot is looked up only to take its skill. With all skills, its id goes to the
            // import without a lookup here.
            if (!todosSkills) {
                TDaoLote lote(conexao);
                if (lote.Selecionar(opcoes.idLote) == 0) {
                    saida << "Selecione o lote de complemento.\n";
                    return 2;
                }
                tratamento.idSkill = QString::number(lote.id_Skill);
            }
            importar.PrepararImportacaoComplemento(opcoes.idLayout, arquivo, tratamento, complemento);
        }

        // Preparation returned without throwing, so the log pointer is set. Each entry prints as
        // "Linha N - Coluna - Tipo: Mensagem"; the column part is left out when empty.
        const auto &log = *importar.getDtaSetLog();
        for (const TRegLogImportacao &r : log)
            saida << "Linha " << r.Linha << " - " << (r.ColunaDesc.isEmpty() ? QString() : r.ColunaDesc + " - ")
                  << r.TipoLog << ": " << r.Mensagem << '\n';
        // A file without leads is refused here with status 1, before execution is tried.
        if (importar.getQtdeLeads() == 0) {
            saida << TImportarArquivo::MsgSemLinhas << '\n';
            return 1;
        }

        const TRetExecutarImportacao ret = importar.ExecutarImportacao();
        if (terminal)
            progresso << "\x1b[K";
        progresso.flush();
        TDaoArquivo registro(conexao);
        // The release runs after ExecutarImportacao has returned, as a step of its own. An
        // exception from it reaches the catch below.
        if (opcoes.Liberar)
            registro.LiberarArquivo(ret.idArquivo, idUsuario, false);
        // The record is read after the release, so the printed status includes it.
        registro.Selecionar(ret.idArquivo, 0);

        saida << "Arquivo importado: " << registro.FieldByName(QStringLiteral("arq_Nome")).asString() << " (ID "
              << ret.idArquivo << ")\n";
        saida << "Lote: " << registro.FieldByName(QStringLiteral("lot_Desc")).asString() << " (ID " << ret.idLote
              << ")\n";
        saida << "Situação: " << registro.FieldByName(QStringLiteral("sta_Desc")).asString() << '\n';
        // The inconsistency count is the number of log entries, not of distinct lines.
        saida << "Registros: " << registro.FieldByName(QStringLiteral("arq_QtdeTotal")).asInteger()
              << "; válidos: " << registro.FieldByName(QStringLiteral("arq_QtdeValidos")).asInteger()
              << "; inconsistências: " << log.size() << '\n';
        TDaoResumoLote resumo(conexao);
        resumo.Selecionar(ret.idArquivo, 0, true);
        saida << "Tabulações iniciais:\n";
        // Each initial tabulation is printed with its count and its percentage to two decimals.
        for (resumo.First(); !resumo.isEOF(); resumo.Next())
            saida << "  " << resumo.FieldByName(QStringLiteral("tab_Desc")).asString() << ": "
                  << resumo.FieldByName(QStringLiteral("Qtde")).asInteger() << " ("
                  << QString::number(resumo.FieldByName(QStringLiteral("Perc")).asFloat(), 'f', 2) << "%)\n";
        saida.flush();
        return 0;
    } catch (const std::exception &e) {
        if (terminal)
            progresso << "\x1b[K";
        progresso.flush();
        saida << "Importação não realizada: " << QString::fromUtf8(e.what()) << '\n';
        saida.flush();
        return 1;
    }
}

} // namespace ImportacaoLinhaComando
