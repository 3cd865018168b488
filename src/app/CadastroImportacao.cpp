/*
 * Holds the state of the layout dialog, the layout column dialog and the field-naming prompts
 * between the data records and the screens. Each dialog class loads a record with Carregar and
 * checks itself with Validar, which returns the first failing rule and the field to focus. It then
 * writes back with Aplicar or Gravar. Only the column's Gravar saves anything: it stores the
 * column and renames its import field inside one transaction. TNomeCampoImportacao holds static
 * checks of typed names.
 */
#include "app/CadastroImportacao.h"

#include "data/DaoApoio.h"
#include "data/import/DaoImportacaoCampo.h"
#include "data/import/DaoLayout.h"
#include "data/import/DaoLayoutColuna.h"

// --- layout -------------------------------------------------------------------

const QString TCadastroLayout::Titulo = QStringLiteral("Layout");

TCadastroLayout::TCadastroLayout()
{
    Tratamento.DescansoTelefone = true;
    Tratamento.DescansoCPF = false;
    Tratamento.DiasDescanso = 30;
    Tratamento.LeadAbertoTelefone = true;
    Tratamento.LeadAbertoCPF = false;
}

void TCadastroLayout::Carregar(const TDaoLayout &Layout)
{
    // Every stored field overwrites the dialog's state, so the constructor's defaults are
    // replaced, not merged.
    Codigo = Layout.id_Layout;
    Ativo = Layout.id_Ativo;
    Descricao = Layout.lay_Desc;
    SeparadorCSV = Layout.lay_SeparadorCSV;
    Header = Layout.lay_Header;
    idSkillNovoLote = Layout.id_Skill_NovoLote;
    DiasVigencia = Layout.lay_DiasVigencia_NovoLote;
    Tratamento.DescansoTelefone = Layout.lay_RegraDescansoTel;
    Tratamento.DescansoCPF = Layout.lay_RegraDescansoCPF;
    Tratamento.DiasDescanso = Layout.lay_RegraDescansoDias;
    Tratamento.LeadAbertoTelefone = Layout.lay_RegraLeadAbertoTel;
    Tratamento.LeadAbertoCPF = Layout.lay_RegraLeadAbertoCPF;
    BuscarTodosSkills = Layout.lay_RegraBuscarTodosSkills;
}

TCadastroLayout::TFalha TCadastroLayout::Validar() const
{
    // The rules are tried in dialog order and the first failure is returned. For example, a blank
    // description together with 0 days of validity reports only Descricao.
    if (Ativo == TRegAtivo::atNenhum)
        return {QStringLiteral("Campo \"Ativo/Inativo\" é obrigatório"), TCampo::Ativo};
    if (Descricao.trimmed().isEmpty())
        return {QStringLiteral("Campo \"Descrição\" é obrigatório"), TCampo::Descricao};
    // Zero and negative day counts are both refused.
    if (DiasVigencia <= 0)
        return {QStringLiteral("Campo \"Dias Vigência\" deve ser maior que 0."), TCampo::DiasVigencia};
    if (Tratamento.DiasDescanso <= 0)
        return {QStringLiteral("Campo \"Dias Descanso\" deve ser maior que 0."), TCampo::DiasDescanso};
    return {};
}

void TCadastroLayout::Aplicar(TDaoLayout &Layout) const
{
    Layout.id_Layout = Codigo;
    Layout.id_Ativo = Ativo;
    // The description is trimmed on store, matching Validar, which ignores surrounding blanks.
    Layout.lay_Desc = Descricao.trimmed();
    Layout.lay_SeparadorCSV = SeparadorCSV;
    Layout.lay_Header = Header;
    Layout.id_Skill_NovoLote = idSkillNovoLote;
    Layout.lay_DiasVigencia_NovoLote = DiasVigencia;
    Layout.lay_RegraDescansoTel = Tratamento.DescansoTelefone;
    Layout.lay_RegraDescansoCPF = Tratamento.DescansoCPF;
    Layout.lay_RegraDescansoDias = Tratamento.DiasDescanso;
    Layout.lay_RegraLeadAbertoTel = Tratamento.LeadAbertoTelefone;
    Layout.lay_RegraLeadAbertoCPF = Tratamento.LeadAbertoCPF;
    Layout.lay_RegraBuscarTodosSkills = BuscarTodosSkills;
}

// --- layout column ------------------------------------------------------------------

const QString TCadastroLayoutColuna::Titulo = QStringLiteral("Coluna do Layout");
const QString TCadastroLayoutColuna::FormatoData = QStringLiteral("DD/MM/YYYY");

// Assigning a fresh object also resets the private kind, kind description and ignore flag, so
// nothing of a previously edited column carries over.
void TCadastroLayoutColuna::Novo(qint64 idLayoutNovo, int ProximoNumero)
{
    *this = TCadastroLayoutColuna();
    idLayout = idLayoutNovo;
    Numero = ProximoNumero;
}

void TCadastroLayoutColuna::Carregar(const TDaoLayoutColuna &Coluna)
{
    Codigo = Coluna.id_LayoutColuna;
    idLayout = Coluna.id_Layout;
    Descricao = Coluna.nm_DescCampo;
    Numero = Coluna.col_Numero;
    idImportacaoCampo = Coluna.id_ImportacaoCampo;
    TipoCampo = Coluna.id_TipoCampo;
    TipoDesc = Coluna.tpc_Desc;
    // TipoCampo must already be assigned here, because isFormatoHabilitado reads it; a stored
    // format survives only for a date-time field.
    Formato = isFormatoHabilitado() ? Coluna.col_Formato : QString();
    IgnorarColuna = Coluna.col_IgnorarColuna;
    ValorFixo = Coluna.col_ValorFixo;
}

// An idCampo of 0 or less clears the kind and its description, which also turns the format off.
void TCadastroLayoutColuna::setCampo(int idCampo, TRegTipoCampo Tipo, const QString &Desc, const QString &NomeCampanha)
{
    idImportacaoCampo = idCampo;
    TipoCampo = idCampo > 0 ? Tipo : TRegTipoCampo::tcNenhum;
    TipoDesc = idCampo > 0 ? Desc : QString();
    // The campaign's name replaces the typed description only when one is given; an empty name
    // keeps what was typed.
    if (!NomeCampanha.isEmpty())
        Descricao = NomeCampanha;
    // Moving to a non-date kind drops the format. Moving to a date kind keeps an existing format
    // and fills in DD/MM/YYYY only when none is set.
    if (!isFormatoHabilitado())
        Formato.clear();
    else if (Formato.isEmpty())
        Formato = FormatoData;
}

TCadastroLayoutColuna::TFalha TCadastroLayoutColuna::Validar() const
{
    if (Descricao.trimmed().isEmpty())
        return {QStringLiteral("Campo \"Descrição\" é obrigatório."), TCampo::Descricao};
    if (Numero <= 0)
        return {QStringLiteral("Campo \"Coluna\" deve ser maior que zero."), TCampo::Coluna};
    if (idImportacaoCampo <= 0)
        return {QStringLiteral("Seleção do \"Campo Importação\" é obrigatória."), TCampo::CampoImportacao};
    // The format is required only for the date-time kind; other kinds pass with none.
    if (isFormatoHabilitado() && Formato.isEmpty())
        return {QStringLiteral("É obrigatório a seleção do \"Formato\" para o campo do tipo \"Data/Hora\"."),
                TCampo::Formato};
    return {};
}

void TCadastroLayoutColuna::Gravar(TDaoLayoutColuna &Coluna, TDaoImportacaoCampo &Campos) const
{
    Coluna.id_LayoutColuna = Codigo;
    Coluna.id_Layout = idLayout;
    Coluna.id_ImportacaoCampo = idImportacaoCampo;
    Coluna.col_Numero = Numero;
    // The format and the fixed value are blanked when they do not apply, so stale text from an
    // earlier kind or an earlier ignore state is not stored.
    Coluna.col_Formato = isFormatoHabilitado() ? Formato : QString();
    Coluna.col_IgnorarColuna = IgnorarColuna;
    Coluna.col_ValorFixo = IgnorarColuna ? ValorFixo : QString();
    // The column save and the field rename run in one transaction. If either throws, the catch
    // puts the dialog's key back on Coluna and rethrows; the other fields assigned above are left
    // as they are.
    try {
        DaoApoio::EmTransacao(Coluna.getDataModuleConexao(), QStringLiteral("TCadastroLayoutColuna.Gravar"), [&] {
            Coluna.Salvar();
            Campos.setDescCampo(idImportacaoCampo, Descricao.trimmed());
        });
    } catch (...) {
        Coluna.id_LayoutColuna = Codigo; // a key read back from an undone insert names no row
        throw;
    }
}

// --- field names ---------------------------------------------------------------------

const QString TNomeCampoImportacao::MsgCampoAPIComEspaco =
    QStringLiteral("O campo de integração da API não pode conter espaços.");

// Descricao is left untouched on false. For example, the answer " nome " stores "NOME".
bool TNomeCampoImportacao::LerDescricao(const QString &Resposta, QString &Descricao)
{
    if (Resposta.trimmed().isEmpty())
        return false;
    Descricao = Resposta.trimmed().toUpper();
    return true;
}

// The answer is not trimmed, so any whitespace character anywhere refuses it, including tabs and
// leading or trailing blanks. For example, "CPF CLIENTE" is refused, while "" passes.
QString TNomeCampoImportacao::ValidarCampoAPI(const QString &Resposta)
{
    for (const QChar c : Resposta)
        if (c.isSpace())
            return MsgCampoAPIComEspaco;
    return {};
}
