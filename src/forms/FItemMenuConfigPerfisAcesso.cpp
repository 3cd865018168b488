/*
 * Sets up the shared list behaviour of TFItemMenuCadastro for access profiles. It fills a
 * TDefinicaoListaCadastro with the grid columns, the key and description fields, the load call,
 * the button texts, the edit dialog and the delete prompt, then hands it to Montar, which takes
 * ownership by move.
 */
#include "forms/FItemMenuConfigPerfisAcesso.h"

#include "forms/FLancamentoCadastroPerfil.h"

TFItemMenuConfigPerfisAcesso::TFItemMenuConfigPerfisAcesso(QWidget *owner)
    : TFItemMenuCadastro(owner, QStringLiteral("Perfis de Acesso"))
{
    TDefinicaoListaCadastro d;
    d.Titulo = QStringLiteral("Lista de Perfis Disponíveis (Geral)");
    d.Dao = &Perfis;
    d.Colunas = {{QStringLiteral("id_Perfil"), QStringLiteral("Cód. Perfil")},
                 {QStringLiteral("per_Desc"), QStringLiteral("Descrição")},
                 {QStringLiteral("per_Operador"), QStringLiteral("Perfil Operador")},
                 {QStringLiteral("per_SenhaSupervisor"), QStringLiteral("Senha Supervisor")},
                 {QStringLiteral("per_SenhaAuditor"), QStringLiteral("Senha Auditor")},
                 {QStringLiteral("at_Desc"), QStringLiteral("Status")}};
    // Three of the profile's columns are passed as check-box fields.
    d.CamposCheckBox = {QStringLiteral("per_Operador"), QStringLiteral("per_SenhaSupervisor"),
                        QStringLiteral("per_SenhaAuditor")};
    d.CampoChave = QStringLiteral("id_Perfil");
    d.CampoDescricao = QStringLiteral("per_Desc");
    d.Selecionar = [this] { Perfis.Selecionar(0); };
    d.TextoNovo = QStringLiteral("Novo Perfil");
    d.TextoAlterar = QStringLiteral("Alterar Perfil");
    d.TextoExcluir = QStringLiteral("Excluir Pefil");
    // Returns the saved profile's id when the dialog is accepted, or 0 when it is cancelled.
    d.Editar = [this](qint64 idPerfil) {
        TFLancamentoCadastroPerfil dialogo(this);
        return dialogo.AbrirLancamento(idPerfil) == QDialog::Accepted ? dialogo.getIdPerfil() : 0;
    };
    d.PerguntaExcluir = QStringLiteral("Confirma a exclusão do perfil ");
    d.TituloExcluir = QStringLiteral("Excluir Perfil");
    // The inactive sample is given only a label. Both colour entries are left empty.
    d.Inativo = {QStringLiteral("Perfil Inativo"), {}, {}};
    Montar(std::move(d));
}
