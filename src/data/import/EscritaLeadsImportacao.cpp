/*
 * Built once per import from the layout's columns and the destination. For each lead table it
 * prepares the column list, each column's default literal and the INSERT head, and it creates the
 * connection's temporary phone table. Adicionar appends one tuple per table and one per phone to
 * text buffers, and Descarregar sends them as multi-row INSERTs when a batch fills.
 * GravarTelefones flushes and then runs the two set statements that turn the staged phones into
 * rows. The destructor drops the temporary table once the constructor has created it.
 */
#include "data/import/EscritaLeadsImportacao.h"

#include "data/DaoApoio.h"
#include "data/DataModuleConexao.h"
#include "data/SqlTexto.h"
#include "foundation/Log.h"

namespace {

const QString Metodo = QStringLiteral("TEscritaLeadsImportacao");
// Placeholder stored in FPadroes; Tupla replaces it with the lead number.
const QString TagPlanilha = QStringLiteral("%id_Planilha");
const QString TabelaTelefones = QStringLiteral("<%CAMP>.TMP_IMPORTACAOTELEFONE");

// Lines per batch, and the size of a batch's statement that sends it early.
constexpr int LinhasPorLote = 500;
// The sizes are checked after each line, so a batch can grow past 4 MiB by up to one line before
// it is sent.
constexpr qsizetype TamanhoMaximoLote = 4 * 1024 * 1024;

QString Id(auto valor)
{
    return QString::number(DaoApoio::IdDe(valor));
}

// The columns every lead row gets, with their values.
QList<QPair<QString, QString>> ColunasFixas(int tabela, const TEscritaLeadsImportacao::TDestino &d)
{
    const QString agora = QStringLiteral("SYSDATE()");
    const QString usuario = Id(TRecUsuarioEspec::usuImportacao);
    switch (tabela) {
    case TLinhaImportacao::tbPlanilha:
        return {{QStringLiteral("ID_PLANILHA"), TagPlanilha},
                {QStringLiteral("ID_CAMPANHA"), QString::number(d.idCampanha)},
                {QStringLiteral("ID_LOTE"), QString::number(d.idLote)},
                {QStringLiteral("ID_ORIGEMPLANILHA"), Id(TRegOrigemPlanilha::opImportacao)},
                {QStringLiteral("PLAN_DATAIMPORTACAO"), agora},
                {QStringLiteral("ID_SITUACAOPLANILHA"), Id(TRegSituacaoPlanilha::stpEmImportacao)},
                {QStringLiteral("PLAN_QTDERETORNO"), QStringLiteral("0")},
                {QStringLiteral("ID_ARQUIVO"), QString::number(d.idArquivo)},
                {QStringLiteral("ID_USUARIO_SITUACAOPLANILHA"), usuario},
                {QStringLiteral("PLAN_DATASITUACAOPLANILHA"), agora}};
    case TLinhaImportacao::tbCRMPlanilha:
        return {{QStringLiteral("ID_PLANILHA"), TagPlanilha}, {QStringLiteral("ID_SEXO"), QStringLiteral("999999")}};
    case TLinhaImportacao::tbCRMEndereco:
        return {{QStringLiteral("ID_PLANILHA"), TagPlanilha}};
    default:
        return {{QStringLiteral("ID_PLANILHA"), TagPlanilha},
                {QStringLiteral("HIS_DATALANCAMENTO"), agora},
                {QStringLiteral("HIS_DATAEVENTO"), agora},
                {QStringLiteral("ID_USUARIO"), usuario},
                {QStringLiteral("ID_TABULACAO"), Id(TRegTabulacaoEspec::tabNaoTabulado)},
                {QStringLiteral("ID_TIPOAGENDA"), Id(TRegTipoAgenda::taNovo)},
                {QStringLiteral("ID_TEMPERATURALEAD"), QStringLiteral("999999")},
                {QStringLiteral("HIS_TABINICIAL"), QStringLiteral("'S'")},
                {QStringLiteral("ID_ORIGEMTABULACAO"), Id(TRegOrigemTabulacao::otabImportacaoArquivo)},
                {QStringLiteral("ID_USUARIO_LANCAMENTO"), usuario},
                {QStringLiteral("ID_LOTE"), QString::number(d.idLote)}};
    }
}

} // namespace

TEscritaLeadsImportacao::TEscritaLeadsImportacao(TDataModuleConexao *conexao,
                                                 const std::vector<TColunaImportacao> &colunas,
                                                 const TDestino &destino)
    : Conexao(conexao), Destino(destino)
{
    // For each table, the fixed columns come first, then that table's layout columns upper-cased.
    // A name already present is skipped, so each column appears once. A fixed column keeps its
    // default, but a line can still override it, because Tupla asks the line first.
    for (int t = 0; t < TLinhaImportacao::QtdeTabelas; ++t) {
        for (const auto &[coluna, valor] : ColunasFixas(t, destino)) {
            FColunas[size_t(t)].append(coluna);
            FPadroes[size_t(t)].append(valor);
        }
        for (const TColunaImportacao &c : colunas) {
            const QString campo = c.Campo.toUpper();
            // IndiceTabela answers -1 for a table name it does not know, so such a layout column
            // is added to no table.
            if (TLinhaImportacao::IndiceTabela(c.Tabela) == t && !FColunas[size_t(t)].contains(campo)) {
                FColunas[size_t(t)].append(campo);
                // DEFAULT lets the database's column default apply when a line gives no value.
                FPadroes[size_t(t)].append(QStringLiteral("DEFAULT"));
            }
        }
        // Schema tags are resolved once here, so every batch can go through ExecutarSQLPronto as
        // it stands.
        FInicio[size_t(t)] = Conexao->ReplaceSQLSchema(QStringLiteral("INSERT INTO ") + TLinhaImportacao::NomeTabela(t)
                                                       + QStringLiteral(" (") + FColunas[size_t(t)].join(QStringLiteral(", "))
                                                       + QStringLiteral(") VALUES "));
    }
    FInicioTelefones = Conexao->ReplaceSQLSchema(
        QStringLiteral("INSERT INTO ") + TabelaTelefones
        + QStringLiteral(" (seq, id_Planilha, id_DDD, tel_Telefone, id_StatusTelefone) VALUES "));
    // Dropping first keeps a table left on the connection from blocking the CREATE.
    Executar(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS ") + TabelaTelefones);
    Executar(QStringLiteral("CREATE TEMPORARY TABLE ") + TabelaTelefones
             + QStringLiteral(" (seq BIGINT NOT NULL PRIMARY KEY, id_Planilha BIGINT NOT NULL, id_DDD INT NOT NULL, "
                              "tel_Telefone VARCHAR(20) NOT NULL, id_StatusTelefone INT NOT NULL) ENGINE=InnoDB"));
    // Marks that the destructor must drop the table.
    FTabelaTelefones = true;
}

TEscritaLeadsImportacao::~TEscritaLeadsImportacao()
{
    if (!FTabelaTelefones)
        return;
    // Errors are caught and logged because a destructor must not throw.
    try {
        Executar(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS ") + TabelaTelefones);
    } catch (const std::exception &e) {
        objLog.AdicionarErro(QString::fromUtf8(e.what()), Metodo);
    }
}

QString TEscritaLeadsImportacao::Tupla(int tabela, qint64 idPlanilha, const TLinhaImportacao &linha) const
{
    const QStringList &colunas = FColunas[size_t(tabela)];
    const QStringList &padroes = FPadroes[size_t(tabela)];
    QString tupla;
    tupla.reserve(32 * colunas.size());
    tupla += QLatin1Char('(');
    for (qsizetype i = 0; i < colunas.size(); ++i) {
        if (i > 0)
            tupla += QLatin1Char(',');
        const QString &padrao = padroes.at(i);
        // The tag column takes the lead number. Every other column takes the line's literal, or
        // the default when the line did not set it.
        tupla += padrao == TagPlanilha ? QString::number(idPlanilha) : linha.getValor(tabela, colunas.at(i), padrao);
    }
    tupla += QLatin1Char(')');
    return tupla;
}

void TEscritaLeadsImportacao::Adicionar(qint64 idPlanilha, const TLinhaImportacao &linha)
{
    qsizetype tamanho = 0;
    for (int t = 0; t < TLinhaImportacao::QtdeTabelas; ++t) {
        // Every line adds a tuple to every table, even when it set no value there, so each lead
        // gets a row in every table.
        QString &tuplas = FTuplas[size_t(t)];
        if (!tuplas.isEmpty())
            tuplas += QLatin1Char(',');
        tuplas += Tupla(t, idPlanilha, linha);
        // The size tested against the limit is that of the longest table buffer.
        tamanho = std::max(tamanho, tuplas.size());
    }
    for (const TLinhaImportacao::TTelefone &tel : linha.getTelefones()) {
        if (!FTuplasTelefones.isEmpty())
            FTuplasTelefones += QLatin1Char(',');
        // FNumerosVistos lasts for the whole import, not one batch. So the first time a number
        // appears in the file it is free, and every later appearance is marked as a duplicate
        // within the file.
        const auto status = FNumerosVistos.Primeira(tel.idDDD, tel.Numero) ? TRegStatusTelefone::stLivre
                                                                           : TRegStatusTelefone::stImpDuplicidadeArquivo;
        // seq keeps rising across all batches, which gives the file order that the final ORDER BY
        // I.seq follows.
        FTuplasTelefones += QLatin1Char('(') + QString::number(++FSequenciaTelefone) + QLatin1Char(',')
            + QString::number(idPlanilha) + QLatin1Char(',') + QString::number(tel.idDDD) + QLatin1Char(',')
            + LiteralPronto(tel.Numero) + QLatin1Char(',') + Id(status) + QLatin1Char(')');
    }
    // Example: the 500th queued line sends the batch, and so does any line that brings a buffer to
    // 4 MiB.
    if (++FQtdeLinhas >= LinhasPorLote || tamanho >= TamanhoMaximoLote || FTuplasTelefones.size() >= TamanhoMaximoLote)
        Descarregar();
}

void TEscritaLeadsImportacao::Descarregar()
{
    // In table order: the lead first, its history last (its trigger points
    // the lead at the new row).
    for (int t = 0; t < TLinhaImportacao::QtdeTabelas; ++t) {
        QString &tuplas = FTuplas[size_t(t)];
        if (tuplas.isEmpty())
            continue;
        ExecutarPronto(FInicio[size_t(t)] + tuplas);
        tuplas.clear();
    }
    if (!FTuplasTelefones.isEmpty()) {
        ExecutarPronto(FInicioTelefones + FTuplasTelefones);
        FTuplasTelefones.clear();
    }
    // The line count restarts for the next batch.
    FQtdeLinhas = 0;
}

qint64 TEscritaLeadsImportacao::GravarTelefones()
{
    // The flush puts every staged phone in the temporary table before the set statements read it.
    Descarregar();
    // The highest id is read before the INSERT IGNORE runs, so it separates the numbers already
    // known from the ones this step creates.
    const qint64 ultimoAnterior =
        Conexao->ConsultarValor(QStringLiteral("SELECT COALESCE(MAX(id_Telefone), 0) FROM <%DOM>.Telefone"), Metodo)
            .toLongLong();
    for (const QString &sql : SqlTelefones())
        Executar(sql);
    return ultimoAnterior;
}

QString TEscritaLeadsImportacao::getTabelaTelefones()
{
    return TabelaTelefones;
}

QStringList TEscritaLeadsImportacao::SqlTelefones()
{
    // The free status selects the rows that feed the shared number table.
    const QString livre = Id(TRegStatusTelefone::stLivre);
    return {
        // The shared numbers not yet known, as the phone function creates
        // them (suffix: the last four digits; a nine-digit number starting
        // with 9 is a mobile). The free rows are the file's distinct numbers;
        // the key of the number leaves out the known ones.
        QStringLiteral("INSERT IGNORE INTO <%DOM>.Telefone (id_DDD, tel_Telefone, tel_Prefixo, tel_Sufixo, tel_Movel, "
                       "tel_Comercial) "
                       "SELECT I.id_DDD, I.tel_Telefone, "
                       "LEFT(I.tel_Telefone, GREATEST(CHAR_LENGTH(I.tel_Telefone) - 4, 0)), "
                       "RIGHT(I.tel_Telefone, LEAST(CHAR_LENGTH(I.tel_Telefone), 4)), "
                       "IF(CHAR_LENGTH(I.tel_Telefone) = 9 AND LEFT(I.tel_Telefone, 1) = '9', 'S', 'N'), 'N' "
                       "FROM ")
            + TabelaTelefones + QStringLiteral(" I WHERE I.id_StatusTelefone = ") + livre,
        // The phone rows in file order, each number looked up by its key.
        QStringLiteral("INSERT INTO <%CAMP>.R_TelefonePlanilha (id_Planilha, id_Telefone, id_StatusTelefone, "
                       "ptel_Novo, ptel_Prioridade, id_StatusAtendimento) "
                       "SELECT I.id_Planilha, T.id_Telefone, I.id_StatusTelefone, 'N', 'N', 1 FROM ")
            + TabelaTelefones
            + QStringLiteral(" I STRAIGHT_JOIN <%DOM>.Telefone T ON T.id_DDD = I.id_DDD AND T.tel_Telefone = I.tel_Telefone "
                             "ORDER BY I.seq")};
}

bool TEscritaLeadsImportacao::TNumerosVistos::Primeira(qint64 idDDD, const QString &numero)
{
    // Area code and number packed in one integer when they fit (numbers of
    // up to 15 digits); anything else by its text.
    bool ok = false;
    // Text longer than 15 digits, or text that does not parse, skips the packed key. Up to 15
    // digits is below 10^15, which is under 2^50, so the number fits the low 50 bits. An area code
    // below 2^13 fits bits 50 to 62. Example: 11 and 987654321 become (11 << 50) | 987654321.
    const quint64 valor = numero.size() <= 15 ? numero.toULongLong(&ok) : 0;
    if (ok && idDDD >= 0 && idDDD < (qint64(1) << 13)) {
        // The set grows only when the key is new, so comparing sizes tells a first sighting from a
        // repeat.
        const qsizetype antes = Chaves.size();
        Chaves.insert(quint64(idDDD) << 50 | valor);
        return Chaves.size() > antes;
    }
    const qsizetype antes = Textos.size();
    // The '|' keeps area code and number apart in the text key.
    Textos.insert(QString::number(idDDD) + QLatin1Char('|') + numero);
    return Textos.size() > antes;
}

void TEscritaLeadsImportacao::Executar(const QString &sqlComTags)
{
    // Executar takes SQL with schema tags still in it, while ExecutarPronto sends already resolved
    // text.
    Conexao->ExecutarSQL(sqlComTags, Metodo);
}

void TEscritaLeadsImportacao::ExecutarPronto(const QString &pronto)
{
    Conexao->ExecutarSQLPronto(pronto, Metodo);
}
