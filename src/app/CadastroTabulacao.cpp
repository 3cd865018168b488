/*
 * Holds the form logic of the category, tabulation and attendance-status dialogs. Each class
 * follows the same path: Carregar (or Novo) fills the fields from a row and refuses system rows by
 * throwing std::runtime_error with the class's message; setters keep dependent fields consistent;
 * Validar names the first empty required field through PrimeiroFaltante; Aplicar writes the fields
 * back into the row and re-imposes the rules of the kind or category. Aplicar checks no required
 * field, so Validar is what reports them.
 */
#include "app/CadastroTabulacao.h"

#include "data/tabulation/DaoCategoria.h"
#include "data/tabulation/DaoStatusAtendimento.h"
#include "data/tabulation/DaoTabulacao.h"

#include <initializer_list>
#include <stdexcept>
#include <utility>

namespace {

// The message is carried as UTF-8 in the exception. Each refusal is raised before any field is
// assigned, so a refused load leaves the object as it was.
[[noreturn]] void Recusar(const QString &Mensagem)
{
    throw std::runtime_error(Mensagem.toStdString());
}

// The caption of the first field not filled in, in the form's order; empty when all are.
QString PrimeiroFaltante(std::initializer_list<std::pair<QString, bool>> Campos)
{
    // Pairs are checked in the order given, so the list's order is the report order. For example,
    // with Descrição blank and Tipo Auditoria missing, only "Descrição" is returned.
    for (const auto &[campo, preenchido] : Campos)
        if (!preenchido)
            return campo;
    return {};
}

// Converts the special category's id to a 64-bit key so it compares directly with idCategoria.
qint64 IdCategoria(TRegCategoriaEspec Categoria)
{
    return RegCategoriaEspecToID(Categoria).toLongLong();
}

} // namespace

const QString TCadastroCategoria::MsgSistema =
    QStringLiteral("Alterar Categoria: a categoria de sistema não pode ser alterada.");
const QString TCadastroTabulacao::MsgSistema =
    QStringLiteral("Alterar Tabulação: a tabulação de sistema não pode ser alterada.");
const QString TCadastroTabulacao::MsgCategoriaImportacao =
    QStringLiteral("Cadastro Tabulação: não é possível incluir novas tabulações para esta categoria.");
const QString TCadastroStatusAtendimento::MsgSistema =
    QStringLiteral("Alterar Status Atendimento: o registro de sistema não pode ser alterado.");

bool TCadastroCategoria::isContatadoObrigatorio(TRegTipoCategoria Tipo)
{
    // These three kinds force Contatado on, and they disable its checkbox through
    // isContatadoHabilitado.
    return Tipo == TRegTipoCategoria::tcatFinalizadoSucesso || Tipo == TRegTipoCategoria::tcatFinalizadoRecusa
           || Tipo == TRegTipoCategoria::tcatFinalizadoSucessoCancelado;
}

void TCadastroCategoria::Carregar(const TDaoCategoria &Categoria)
{
    if (Categoria.cat_Sistema)
        Recusar(MsgSistema);
    Codigo = Categoria.id_Categoria;
    Descricao = Categoria.cat_Desc;
    Contatado = Categoria.cat_Contatado;
    Auditoria = Categoria.id_TipoAuditoria;
    StatusSucesso = Categoria.id_StatusSucesso;
    // setTipo runs last because it may empty the audit fields and force Contatado. For example, a
    // row of another kind that carries an audit kind loads with taudNenhum.
    setTipo(Categoria.id_TipoCategoria);
}

void TCadastroCategoria::setTipo(TRegTipoCategoria Valor)
{
    Tipo = Valor;
    // Leaving the one kind that allows auditing empties both audit fields, so switching back to it
    // starts them empty.
    if (!isAuditoriaHabilitada()) {
        Auditoria = TRegTipoAuditoria::taudNenhum;
        StatusSucesso = TRegStatusSucesso::ssuNenhum;
    }
    if (isContatadoObrigatorio(Tipo))
        Contatado = true;
}

void TCadastroCategoria::setContatado(bool Valor)
{
    // While the kind forces contacted, the value is ignored and Contatado stays true.
    if (isContatadoHabilitado())
        Contatado = Valor;
}

QString TCadastroCategoria::Validar() const
{
    // The audit checks pass whenever auditing is disabled. For a success category, both fields
    // must be chosen.
    return PrimeiroFaltante(
        {{QStringLiteral("Descrição"), !Descricao.trimmed().isEmpty()},
         {QStringLiteral("Tipo Auditoria"), !isAuditoriaHabilitada() || Auditoria != TRegTipoAuditoria::taudNenhum},
         {QStringLiteral("Status Sucesso"), !isAuditoriaHabilitada() || StatusSucesso != TRegStatusSucesso::ssuNenhum}});
}

void TCadastroCategoria::Aplicar(TDaoCategoria &Categoria) const
{
    Categoria.id_Categoria = int(Codigo);
    Categoria.cat_Desc = Descricao.trimmed();
    Categoria.id_TipoCategoria = Tipo;
    Categoria.cat_Contatado = Contatado;
    // This repeats setTipo's rule because Auditoria and StatusSucesso are public and may have been
    // assigned directly.
    Categoria.id_TipoAuditoria = isAuditoriaHabilitada() ? Auditoria : TRegTipoAuditoria::taudNenhum;
    Categoria.id_StatusSucesso = isAuditoriaHabilitada() ? StatusSucesso : TRegStatusSucesso::ssuNenhum;
    // The effective flag is true only for a finishing kind with Contatado set; any other kind
    // stores false.
    Categoria.cat_Contatado_Efetivo = isCatFinalizadora(Tipo) && Contatado;
}

bool TCadastroTabulacao::isVisibilidadeFixa(qint64 idCategoria)
{
    // Only the dialer's category has fixed visibility. Its tabulations are saved visible nowhere.
    return idCategoria == IdCategoria(TRegCategoriaEspec::catFinalizadoDiscador);
}

void TCadastroTabulacao::Novo(qint64 idCategoria, bool catFinalizado, const QString &catDesc)
{
    // The check comes before the reset to defaults, so a refused Novo keeps the previous state.
    if (idCategoria == IdCategoria(TRegCategoriaEspec::catFinalizadoImportacao))
        Recusar(MsgCategoriaImportacao);
    *this = TCadastroTabulacao();
    // this-> is needed because the parameter hides the member.
    this->idCategoria = idCategoria;
    CatFinalizado = catFinalizado;
    CatDesc = catDesc;
    // VisivelReceptivoPesq is not set here and keeps the reset's false.
    const bool visivel = !isVisibilidadeFixa(idCategoria);
    VisivelImportado = VisivelReceptivo = VisivelRegrava = visivel;
}

void TCadastroTabulacao::Carregar(const TDaoTabulacao &Tabulacao)
{
    if (Tabulacao.tab_Sistema)
        Recusar(MsgSistema);
    Codigo = Tabulacao.id_Tabulacao;
    idCategoria = Tabulacao.id_Categoria;
    // Whether the category finishes is derived from the row's category kind.
    CatFinalizado = isCatFinalizadora(Tabulacao.id_TipoCategoria);
    CatDesc = Tabulacao.cat_Desc;
    Ativo = Tabulacao.id_Ativo;
    Sigla = Tabulacao.tab_Sigla;
    Descricao = Tabulacao.tab_Desc;
    // A finishing category drops any schedule kind stored on the row.
    TipoAgenda = CatFinalizado ? TRegTipoAgenda::taNenhum : Tabulacao.id_TipoAgenda;
    VisivelImportado = Tabulacao.tab_Visivel_Importado;
    VisivelReceptivo = Tabulacao.tab_Visivel_Receptivo;
    VisivelRegrava = Tabulacao.tab_Visivel_Regrava;
    VisivelReceptivoPesq = Tabulacao.tab_Visivel_ReceptivoPesq;
}

QString TCadastroTabulacao::Validar() const
{
    return PrimeiroFaltante({{QStringLiteral("Ativo"), Ativo != TRegAtivo::atNenhum},
                             {QStringLiteral("Sigla"), !Sigla.trimmed().isEmpty()},
                             {QStringLiteral("Descrição"), !Descricao.trimmed().isEmpty()}});
}

void TCadastroTabulacao::Aplicar(TDaoTabulacao &Tabulacao) const
{
    Tabulacao.id_Tabulacao = int(Codigo);
    Tabulacao.id_Categoria = int(idCategoria);
    Tabulacao.id_Ativo = Ativo;
    // The abbreviation is trimmed, upper-cased and cut to TamanhoSigla characters; for example, "
    // abcdefgh " becomes "ABCDEF".
    Tabulacao.tab_Sigla = Sigla.trimmed().toUpper().left(TamanhoSigla);
    Tabulacao.tab_Desc = Descricao.trimmed();
    Tabulacao.id_TipoAgenda = CatFinalizado ? TRegTipoAgenda::taNenhum : TipoAgenda;
    const bool fixa = isVisibilidadeFixa(idCategoria);
    // Fixed visibility forces these three flags false whatever is held. The search flag below is
    // written as held.
    Tabulacao.tab_Visivel_Importado = VisivelImportado && !fixa;
    Tabulacao.tab_Visivel_Receptivo = VisivelReceptivo && !fixa;
    Tabulacao.tab_Visivel_Regrava = VisivelRegrava && !fixa;
    Tabulacao.tab_Visivel_ReceptivoPesq = VisivelReceptivoPesq;
}

void TCadastroStatusAtendimento::Carregar(const TDaoStatusAtendimento &Status)
{
    if (Status.sta_Sistema)
        Recusar(MsgSistema);
    Codigo = Status.id_StatusAtendimento;
    Ativo = Status.id_Ativo;
    Descricao = Status.sta_Desc;
    Tipo = Status.id_TipoStatusAtendimento;
    PriorizarTelefone = Status.sta_PriorizarTelefone;
    ReiniciarTentativas = Status.sta_ReiniciarTentativas;
}

QString TCadastroStatusAtendimento::Validar() const
{
    return PrimeiroFaltante({{QStringLiteral("Ativo"), Ativo != TRegAtivo::atNenhum},
                             {QStringLiteral("Descrição"), !Descricao.trimmed().isEmpty()},
                             {QStringLiteral("Tipo Status Atendimento"), Tipo != TRegTipoStatusAtendimento::tsaNenhum}});
}

void TCadastroStatusAtendimento::Aplicar(TDaoStatusAtendimento &Status) const
{
    Status.id_StatusAtendimento = int(Codigo);
    Status.id_Ativo = Ativo;
    Status.sta_Desc = Descricao.trimmed();
    Status.id_TipoStatusAtendimento = Tipo;
    Status.sta_PriorizarTelefone = PriorizarTelefone;
    Status.sta_ReiniciarTentativas = ReiniciarTentativas;
}
