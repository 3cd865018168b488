/*
 * Edits a working period: its start and end times, the days of the week it covers, and how many
 * seconds early its operators may log in. The description is read-only and is rebuilt from the two
 * times by AtualizarDescricao, both when a time field finishes editing and again before
 * validation. Carregar fills the widgets from the TDaoHorarioOperador record, and doConfirmar
 * normalises the times before it saves that same record.
 */
#include "forms/FLancamentoCadastroHorario.h"

#include "app/CadastroHorario.h"
#include "forms/CampoTela.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>


TFLancamentoCadastroHorario::TFLancamentoCadastroHorario(QWidget *owner)
    : TFLancamentoCadastro(owner, QStringLiteral("Cadastro de Horário"))
{
    edtDescricao = new QLineEdit(pnlDados);
    // The user never types the description; it always comes from the times.
    edtDescricao->setReadOnly(true);
    edtHoraInicio = TCampoTela::NovoCampoHora(pnlDados);
    edtHoraFim = TCampoTela::NovoCampoHora(pnlDados);
    auto *horas = new QHBoxLayout;
    horas->addWidget(edtHoraInicio);
    horas->addWidget(new QLabel(QStringLiteral("/"), pnlDados));
    horas->addWidget(edtHoraFim);
    horas->addStretch();

    auto *dias = new QGroupBox(QStringLiteral("Dias da Semana"), pnlDados);
    chkSegSex = new QCheckBox(QStringLiteral("Segunda a Sexta"), dias);
    chkSabado = new QCheckBox(QStringLiteral("Sabado"), dias);
    chkDomingo = new QCheckBox(QStringLiteral("Domingo"), dias);
    auto *layDias = new QHBoxLayout(dias);
    for (QCheckBox *c : {chkSegSex, chkSabado, chkDomingo})
        layDias->addWidget(c);

    auto *adiantado = new QGroupBox(QStringLiteral("Login Adiantado"), pnlDados);
    edtSegLoginAdiantado = new QSpinBox(adiantado);
    // Caps the early-login seconds at the CadastroHorario maximum, so values outside that range
    // cannot be entered.
    edtSegLoginAdiantado->setRange(0, CadastroHorario::SegLogarAntecipadoMaximo);
    auto *layAdiantado = new QHBoxLayout(adiantado);
    layAdiantado->addWidget(new QLabel(QStringLiteral("Liberar login adiantado em até"), adiantado));
    layAdiantado->addWidget(edtSegLoginAdiantado);
    layAdiantado->addWidget(new QLabel(QStringLiteral("segundos"), adiantado));
    layAdiantado->addStretch();

    Campos->addRow(QStringLiteral("Descrição"), edtDescricao);
    Campos->addRow(QStringLiteral("Horário Inicio / Fim"), horas);
    Campos->addRow(dias);
    Campos->addRow(adiantado);

    for (QLineEdit *hora : {edtHoraInicio, edtHoraFim})
        connect(hora, &QLineEdit::editingFinished, this, &TFLancamentoCadastroHorario::AtualizarDescricao);
}

int TFLancamentoCadastroHorario::AbrirLancamento(qint64 idHorario)
{
    // Clears the id first, so that a new period does not carry the id of one this object loaded or
    // saved earlier, which getIdHorario would report.
    Horario.id_Horario = 0;
    return Abrir(idHorario, [this](qint64 id) { return Carregar(id); });
}

bool TFLancamentoCadastroHorario::Carregar(qint64 idHorario)
{
    // No matching record means failure, and nothing is changed.
    if (Horario.Selecionar(idHorario) == 0)
        return false;
    setAtivo(Horario.id_Ativo);
    edtDescricao->setText(Horario.hr_Desc);
    edtHoraInicio->setText(Horario.hr_Inicio);
    edtHoraFim->setText(Horario.hr_Fim);
    chkSegSex->setChecked(Horario.hr_SegSex);
    chkSabado->setChecked(Horario.hr_Sabado);
    chkDomingo->setChecked(Horario.hr_Domingo);
    edtSegLoginAdiantado->setValue(Horario.hr_Seg_LogarAntecipado);
    return true;
}

void TFLancamentoCadastroHorario::AtualizarDescricao()
{
    const QString descricao = CadastroHorario::Descricao(edtHoraInicio->text(), edtHoraFim->text());
    // An empty result leaves the current description in place.
    if (!descricao.isEmpty())
        edtDescricao->setText(descricao);
}

bool TFLancamentoCadastroHorario::ValidarPreenchimentoCampos()
{
    // Rebuilds the description first, so it matches the times even if editingFinished has not
    // fired for the last edit.
    AtualizarDescricao();
    return ValidarObrigatorios(
        {{QStringLiteral("Ativo"), getAtivo() != TRegAtivo::atNenhum, cmbAtivo},
         {QStringLiteral("Descrição"), !edtDescricao->text().trimmed().isEmpty(), edtHoraInicio},
         {QStringLiteral("Hora Inicio"), CadastroHorario::isHoraValida(edtHoraInicio->text()), edtHoraInicio},
         {QStringLiteral("Hora Fim"), CadastroHorario::isHoraValida(edtHoraFim->text()), edtHoraFim},
         {QStringLiteral("Dias da Semana"), chkSegSex->isChecked() || chkSabado->isChecked() || chkDomingo->isChecked(),
          chkSegSex}});
}

bool TFLancamentoCadastroHorario::doConfirmar()
{
    Horario.id_Ativo = getAtivo();
    Horario.hr_Desc = edtDescricao->text();
    Horario.hr_Inicio = CadastroHorario::Normalizar(edtHoraInicio->text());
    Horario.hr_Fim = CadastroHorario::Normalizar(edtHoraFim->text());
    Horario.hr_SegSex = chkSegSex->isChecked();
    Horario.hr_Sabado = chkSabado->isChecked();
    Horario.hr_Domingo = chkDomingo->isChecked();
    Horario.hr_Seg_LogarAntecipado = edtSegLoginAdiantado->value();
    // This value is always the CadastroHorario constant and never comes from the form.
    Horario.hr_Seg_TentForaHorario = CadastroHorario::SegTentForaHorario;
    return Horario.Salvar();
}
