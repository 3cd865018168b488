/*
 * Renders typed values as SQL literals, in a MySQL form or an Oracle form, and assembles
 * TComandoDML entries into INSERT, UPDATE or DELETE text. Entries are found or created by column
 * name and kind through getCampoDML; AddCampo and ReplaceTagValor attach values, while AddTag
 * names an entry that may stay without value. Renderizar walks the entries in insertion order,
 * turns binary values into parameter markers collected in a list, and refuses unsafe UPDATE and
 * DELETE statements through Recusar, which logs and throws EErroBanco.
 */
#include "data/ComandoDML.h"

#include "data/ErroBanco.h"
#include "data/SqlTexto.h"
#include "foundation/Log.h"

#include <array>

namespace {

// Indexed by TEnumOperadorDao value, so the order must match the enum; index 0 is opNulo.
const std::array<const char *, 9> TextosOperador = {"", "=", "IN", "<>", ">", "<", ">=", "<=", "BETWEEN"};

const QDateTime &DataZero()
{
    // Dates at or before this moment count as null in TValorCampoDMLDateTime.
    static const QDateTime zero(QDate(1899, 12, 30), QTime(0, 0));
    return zero;
}

} // namespace

// ---------------------------------------------------------------- helpers

QString TEnumOperadorDaoHelper::ToStr(TEnumOperadorDao op)
{
    const auto i = static_cast<size_t>(op);
    // Values outside the table give an empty string instead of reading past the array.
    return i < TextosOperador.size() ? QString::fromLatin1(TextosOperador[i]) : QString();
}

QString TEnumOperadorDaoHelper::ToStrEntreEspacos(TEnumOperadorDao op)
{
    return QLatin1Char(' ') + ToStr(op) + QLatin1Char(' ');
}

TEnumOperadorDao StrToOperadorDao(const QString &texto)
{
    const QString procurado = texto.trimmed().toUpper();
    // Starting at 1 makes an unknown or empty text return opNulo through the fallback; e.g. " in "
    // gives opIn.
    for (size_t i = 1; i < TextosOperador.size(); ++i)
        if (procurado == QLatin1String(TextosOperador[i]))
            return static_cast<TEnumOperadorDao>(i);
    return opNulo;
}

bool TQueryBooleanHelper::ToBoolean(TQueryBoolean valor)
{
    return valor == boTrue;
}

QString TQueryBooleanHelper::ToString(TQueryBoolean valor, bool Quoted)
{
    const QString texto = valor == boTrue ? QStringLiteral("S") : valor == boFalse ? QStringLiteral("N") : QString();
    return Quoted ? QuotedStr(texto) : texto;
}

// ---------------------------------------------------------------- values

QString TValorCampoDML::getValor(TSelecaoBanco SelecaoBanco) const
{
    // Only sbOracle selects the Oracle form; every other selection uses the MySQL form.
    return SelecaoBanco == sbOracle ? getValorOracle() : getValorFmtMySql57();
}

TValorCampoDMLString::TValorCampoDMLString(const QString &valor, bool comandoDataBase) : Valor(valor)
{
    ComandoDataBase = comandoDataBase;
}

bool TValorCampoDMLString::isNull() const
{
    // An expression is never null, even when its text is empty.
    return Valor.isEmpty() && !ComandoDataBase;
}

QString TValorCampoDMLString::getValorFmtMySql57() const
{
    if (ComandoDataBase)
        return QLatin1Char('(') + Valor + QLatin1Char(')');
    if (isNull())
        return QStringLiteral("NULL");
    return QuotedStr(Valor);
}

bool TValorCampoDMLDateTime::isNull() const
{
    // 1899-12-30 00:00 itself is null, as is any earlier moment.
    return !Valor.isValid() || Valor <= DataZero();
}

QString TValorCampoDMLDateTime::getValorFmtMySql57() const
{
    return isNull() ? QStringLiteral("NULL") : QuotedStr(Valor.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

QString TValorCampoDMLDateTime::getValorOracle() const
{
    if (isNull())
        return QStringLiteral("NULL");
    // The TO_DATE mask is day-first to match the formatted text.
    return QStringLiteral("TO_DATE(") + QuotedStr(Valor.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")))
        + QStringLiteral(", 'DD/MM/RRRR HH24:MI:SS')");
}

QString TValorCampoDMLBoolean::getValorFmtMySql57() const
{
    return Valor ? QStringLiteral("'S'") : QStringLiteral("'N'");
}

QString TValorCampoDMLNumerico::getValorFmtMySql57() const
{
    // 'f' formatting is locale-independent: always a point.
    return QString::number(Valor, 'f', 2);
}

QString TValorCampoDMLInteger::getValorFmtMySql57() const
{
    return QString::number(Valor);
}

// ---------------------------------------------------------------- command

TComandoDML::TComandoDML(TEnumComandoDML pTipo, const QString &pTabela) : Tipo(pTipo), Tabela(pTabela) {}

TCampoDML *TComandoDML::getCampoDML(const QString &Campo, bool WhereUpdate, bool CreateIfNil)
{
    // The match needs both the name and the kind, so one column may appear once as a set value and
    // once as a condition.
    for (const auto &campo : ListaCampos)
        if (campo->WhereUpdate == WhereUpdate && campo->Campo.compare(Campo, Qt::CaseInsensitive) == 0)
            return campo.get();
    if (!CreateIfNil)
        return nullptr;
    ListaCampos.push_back(std::make_unique<TCampoDML>(Campo, WhereUpdate));
    return ListaCampos.back().get();
}

TCampoDML *TComandoDML::Atribuir(const QString &Campo, bool WhereUpdate, TEnumOperadorDao OperadorWhere,
                                 std::unique_ptr<TValorCampoDML> valor)
{
    TCampoDML *campo = getCampoDML(Campo, WhereUpdate, true);
    campo->OperadorWhere = OperadorWhere;
    // Replaces any earlier value and operator of the same entry; the entry keeps its place in the
    // list.
    campo->Valor = std::move(valor);
    return campo;
}

TCampoDML *TComandoDML::AddCampo(const QString &Campo, const QString &Valor, bool WhereUpdate, bool ComandoDataBase,
                                 TEnumOperadorDao OperadorWhere)
{
    return Atribuir(Campo, WhereUpdate, OperadorWhere, std::make_unique<TValorCampoDMLString>(Valor, ComandoDataBase));
}

TCampoDML *TComandoDML::AddCampo(const QString &Campo, const char *Valor, bool WhereUpdate, bool ComandoDataBase,
                                 TEnumOperadorDao OperadorWhere)
{
    return AddCampo(Campo, QString::fromUtf8(Valor), WhereUpdate, ComandoDataBase, OperadorWhere);
}

TCampoDML *TComandoDML::AddCampo(const QString &Campo, const QDateTime &Valor, bool WhereUpdate,
                                 TEnumOperadorDao OperadorWhere)
{
    return Atribuir(Campo, WhereUpdate, OperadorWhere, std::make_unique<TValorCampoDMLDateTime>(Valor));
}

TCampoDML *TComandoDML::AddCampo(const QString &Campo, bool Valor, bool WhereUpdate, TEnumOperadorDao OperadorWhere)
{
    return Atribuir(Campo, WhereUpdate, OperadorWhere, std::make_unique<TValorCampoDMLBoolean>(Valor));
}

TCampoDML *TComandoDML::AddCampo(const QString &Campo, double Valor, bool WhereUpdate, TEnumOperadorDao OperadorWhere)
{
    return Atribuir(Campo, WhereUpdate, OperadorWhere, std::make_unique<TValorCampoDMLNumerico>(Valor));
}

TCampoDML *TComandoDML::AddCampo(const QString &Campo, int Valor, bool WhereUpdate, TEnumOperadorDao OperadorWhere)
{
    // Widened so ints render through TValorCampoDMLInteger.
    return AddCampo(Campo, static_cast<qint64>(Valor), WhereUpdate, OperadorWhere);
}

TCampoDML *TComandoDML::AddCampo(const QString &Campo, qint64 Valor, bool WhereUpdate, TEnumOperadorDao OperadorWhere)
{
    return Atribuir(Campo, WhereUpdate, OperadorWhere, std::make_unique<TValorCampoDMLInteger>(Valor));
}

TCampoDML *TComandoDML::AddCampo(const QString &Campo, const QByteArray &Valor)
{
    // Always a set column with opIgual.
    return Atribuir(Campo, false, opIgual, std::make_unique<TValorCampoDMLMemoryStream>(Valor));
}

TCampoDML *TComandoDML::AddTag(const QString &Campo, const QString &Tag, bool WhereUpdate)
{
    TCampoDML *campo = getCampoDML(Campo, WhereUpdate, true);
    // An existing entry keeps its value; a new one has none until ReplaceTagValor gives it one.
    campo->Tag = Tag;
    return campo;
}

void TComandoDML::ReplaceTagValor(const QString &Tag, const QString &NovoValor)
{
    for (const auto &campo : ListaCampos)
        if (campo->Tag == Tag) {
            campo->Valor = std::make_unique<TValorCampoDMLString>(NovoValor);
            return;
        }
}

void TComandoDML::ReplaceTagValor(const QString &Tag, qint64 NovoValor)
{
    for (const auto &campo : ListaCampos)
        if (campo->Tag == Tag) {
            campo->Valor = std::make_unique<TValorCampoDMLInteger>(NovoValor);
            return;
        }
}

TEnumTipoManutencao TComandoDML::getTipoModificacao() const
{
    switch (Tipo) {
    case dmlInsert:
        return tmCriado;
    case dmlUpdate:
        return tmModificado;
    case dmlDelete:
        return tmExcluido;
    }
    return tmNenhum;
}

QString TComandoDML::getComando(TSelecaoBanco SelecaoBanco)
{
    // Clearing first keeps repeated calls from accumulating binary parameters.
    ListaParams.clear();
    return Renderizar(SelecaoBanco, false, ListaParams);
}

QString TComandoDML::getComando(const TDataModuleConexao *DMConexao)
{
    // The schema replacement runs over the fully rendered text.
    return DMConexao->ReplaceSQLSchema(getComando(DMConexao->getSelecaoBanco()));
}

QString TComandoDML::getComandoPosicional(TSelecaoBanco SelecaoBanco, QList<QByteArray> &valores) const
{
    // A local list keeps this const call from touching ListaParams.
    QList<TParamDML> params;
    const QString texto = Renderizar(SelecaoBanco, true, params);
    valores.clear();
    for (const auto &p : params)
        valores << p.second;
    return texto;
}

void TComandoDML::Recusar(const QString &motivo) const
{
    const QString mensagem = QStringLiteral("TComandoDML.getComando: ") + motivo;
    objLog.AdicionarErro(mensagem, QStringLiteral("TComandoDML.getComando"), QStringLiteral("Tabela: ") + Tabela);
    throw EErroBanco(mensagem);
}

QString TComandoDML::Renderizar(TSelecaoBanco SelecaoBanco, bool posicional, QList<TParamDML> &params) const
{
    // A value as SQL text; a binary value becomes its parameter marker.
    auto valor = [&](const TCampoDML &campo) {
        // Non-binary values are inlined; each binary value appends its name and bytes to params in
        // rendering order and renders as "?" or ":V_" + column.
        if (!campo.Valor->isStream())
            return campo.Valor->getValor(SelecaoBanco);
        const QString nome = QStringLiteral("V_") + campo.Campo;
        params.append({nome, static_cast<const TValorCampoDMLMemoryStream &>(*campo.Valor).Valor});
        return posicional ? QStringLiteral("?") : QLatin1Char(':') + nome;
    };
    auto condicao = [&](const TCampoDML &campo) {
        // A null value becomes "IS NULL" whatever the operator, e.g. an empty text condition on
        // NOME gives "NOME IS NULL".
        if (campo.Valor->isNull())
            return campo.Campo + QStringLiteral(" IS NULL");
        return campo.Campo + TEnumOperadorDaoHelper::ToStrEntreEspacos(campo.OperadorWhere) + valor(campo);
    };

    QStringList colunas, valores, condicoes;
    switch (Tipo) {
    case dmlInsert:
        // Entries without value, such as tags never replaced, are left out; null values still
        // render as NULL.
        for (const auto &campo : ListaCampos)
            if (campo->Valor) {
                colunas << campo->Campo;
                valores << valor(*campo);
            }
        return QStringLiteral("INSERT INTO ") + Tabela + QStringLiteral(" (") + colunas.join(QStringLiteral(", "))
            + QStringLiteral(") VALUES (") + valores.join(QStringLiteral(", ")) + QLatin1Char(')');
    case dmlUpdate:
        for (const auto &campo : ListaCampos) {
            if (!campo->Valor) {
                // A set column waits for its tag; a condition never goes missing.
                if (campo->WhereUpdate)
                    Recusar(QStringLiteral("UPDATE com a condição ") + campo->Campo + QStringLiteral(" sem valor em ")
                            + Tabela + QLatin1Char('.'));
                continue;
            }
            if (campo->WhereUpdate)
                condicoes << condicao(*campo);
            else
                colunas << campo->Campo + QStringLiteral(" = ") + valor(*campo);
        }
        // An UPDATE whose entries are all set columns is refused here.
        if (condicoes.isEmpty())
            Recusar(QStringLiteral("UPDATE sem condição em ") + Tabela + QLatin1Char('.'));
        return QStringLiteral("UPDATE ") + Tabela + QStringLiteral(" SET ") + colunas.join(QStringLiteral(", "))
            + QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND "));
    case dmlDelete:
        for (const auto &campo : ListaCampos) {
            // DELETE treats every entry as a condition whatever its WhereUpdate, and any entry
            // without value is refused.
            if (!campo->Valor)
                Recusar(QStringLiteral("DELETE com a condição ") + campo->Campo + QStringLiteral(" sem valor em ")
                        + Tabela + QLatin1Char('.'));
            condicoes << condicao(*campo);
        }
        if (condicoes.isEmpty())
            Recusar(QStringLiteral("DELETE sem condição em ") + Tabela + QLatin1Char('.'));
        return QStringLiteral("DELETE FROM ") + Tabela + QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND "));
    }
    // A Tipo outside the three commands gives empty text.
    return {};
}
