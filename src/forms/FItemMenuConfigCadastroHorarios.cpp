/*
 * Lists the operators' working periods, shared by the campaigns, through the registry list. A
 * single definition with the columns, the three day-group checkboxes, the editing dialog and the
 * inactive colour is handed to Montar.
 */
#include "forms/FItemMenuConfigCadastroHorarios.h"

#include "forms/FLancamentoCadastroHorario.h"

TFItemMenuConfigCadastroHorarios::TFItemMenuConfigCadastroHorarios(QWidget *owner)
    : TFItemMenuCadastro(owner, QStringLiteral("Cadastro de Horários - Operadores"))
{
    TDefinicaoListaCadastro d;
    d.Titulo = QStringLiteral("Lista de Horários Disponíveis (Geral)");
    d.Dao = &Horarios;
    d.Colunas = {{QStringLiteral("id_Horario"), QStringLiteral("Cód. Horário")},
                 {QStringLiteral("hr_Desc"), QStringLiteral("Descrição")},
                 {QStringLiteral("hr_Inicio"), QStringLiteral("Hora Inicio")},
                 {QStringLiteral("hr_Fim"), QStringLiteral("Hora Fim")},
                 {QStringLiteral("hr_SegSex"), QStringLiteral("Seg. / Sex.")},
                 {QStringLiteral("hr_Sabado"), QStringLiteral("Sábado")},
                 {QStringLiteral("hr_Domingo"), QStringLiteral("Domingo")},
                 {QStringLiteral("at_Desc"), QStringLiteral("Status")}};
    // These three day groups are shown as checkboxes instead of text.
    d.CamposCheckBox = {QStringLiteral("hr_SegSex"), QStringLiteral("hr_Sabado"), QStringLiteral("hr_Domingo")};
    d.CampoChave = QStringLiteral("id_Horario");
    d.CampoDescricao = QStringLiteral("hr_Desc");
    // Selecionar is called with no arguments, unlike the campaign-bound lists.
    d.Selecionar = [this] { Horarios.Selecionar(); };
    d.TextoNovo = QStringLiteral("Novo Horário");
    d.TextoAlterar = QStringLiteral("Alterar Horário");
    d.TextoExcluir = QStringLiteral("Excluir Horário");
    d.Editar = [this](qint64 idHorario) {
        TFLancamentoCadastroHorario dialogo(this);
        // Gives the saved period's id, or 0 when the dialog is not accepted.
        return dialogo.AbrirLancamento(idHorario) == QDialog::Accepted ? dialogo.getIdHorario() : 0;
    };
    d.PerguntaExcluir = QStringLiteral("Confirma a exclusão do horário ");
    d.TituloExcluir = QStringLiteral("Excluir Horário");
    d.Inativo = {QStringLiteral("Horário Inativo"), {}, {}};
    Montar(std::move(d));
}
