/*
 * Edits a retry profile's description and its active/inactive state. Preparar resets the controls,
 * and for a positive key it fills them from the stored profile. AbrirLancamento shows the dialog
 * only when that load succeeded. Validation requires a state and a non-blank description.
 * doConfirmar copies both into the profile object and saves it.
 */
#include "forms/FLancamentoPerfilRenitencia.h"

#include "forms/FLancamentoPerfilRenitenciaItem.h"
#include "foundation/Funcoes.h"
#include "foundation/Prompter.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

const QString TFLancamentoPerfilRenitencia::Titulo = QStringLiteral("Perfil Renitência");

TFLancamentoPerfilRenitencia::TFLancamentoPerfilRenitencia(QWidget *owner) : TFLancamentoCadastro(owner, Titulo)
{
    edtDescricao = new QLineEdit(pnlDados);
    edtDescricao->setMaxLength(100);
    Campos->addRow(QStringLiteral("Descrição"), edtDescricao);
}

bool TFLancamentoPerfilRenitencia::Preparar(qint64 idPerfilRenitencia)
{
    // Reset on every call so that, for a new profile (key 0 or less), getIdPerfilRenitencia
    // reports 0 and not a profile loaded by an earlier call.
    Perfil.id_PerfilRenitencia = 0;
    edtCodigo->clear();
    edtDescricao->clear();
    setAtivo(TRegAtivo::atAtivo);
    if (idPerfilRenitencia <= 0)
        return true;
    // A count of 0 is taken as "profile gone". The key is zeroed again, the shared not-found
    // message is shown, and the result is set to Rejected without the dialog ever appearing.
    if (Perfil.Selecionar(idPerfilRenitencia) == 0) {
        Perfil.id_PerfilRenitencia = 0;
        objPrompter().Erro(TFLancamentoPerfilRenitenciaItem::MsgIdNaoLocalizado,
                           TFLancamentoPerfilRenitenciaItem::TituloIdNaoLocalizado);
        setResult(QDialog::Rejected);
        return false;
    }
    edtCodigo->setText(QString::number(Perfil.id_PerfilRenitencia));
    edtDescricao->setText(Perfil.ren_Desc);
    setAtivo(Perfil.id_Ativo);
    return true;
}

int TFLancamentoPerfilRenitencia::AbrirLancamento(qint64 idPerfilRenitencia)
{
    return Preparar(idPerfilRenitencia) ? exec() : QDialog::Rejected;
}

bool TFLancamentoPerfilRenitencia::ValidarPreenchimentoCampos()
{
    if (getAtivo() == TRegAtivo::atNenhum)
        return ExibirFalhaValidacao(TFuncoes::getMsgCampoObrigatorio(QStringLiteral("Ativo/Inativo")), Titulo, cmbAtivo);
    if (edtDescricao->text().trimmed().isEmpty())
        return ExibirFalhaValidacao(TFuncoes::getMsgCampoObrigatorio(QStringLiteral("Descrição")), Titulo, edtDescricao);
    return true;
}

bool TFLancamentoPerfilRenitencia::doConfirmar()
{
    // Trimmed as in validation, so "  Padrão " is stored as "Padrão".
    Perfil.ren_Desc = edtDescricao->text().trimmed();
    Perfil.id_Ativo = getAtivo();
    return Perfil.Salvar();
}
