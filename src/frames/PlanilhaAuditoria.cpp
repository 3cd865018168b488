/*
 * Shows a skill's audit script in a read-only text browser, choosing HTML or plain text by whether
 * the script looks like markup.
 */
#include "frames/PlanilhaAuditoria.h"

#include "data/tabulation/DaoScriptAuditoria.h"

#include <QTextBrowser>
#include <QVBoxLayout>

TFPlanilhaAuditoria::TFPlanilhaAuditoria(TDataModuleConexao *Conexao, QWidget *parent)
    : QWidget(parent), FConexao(Conexao)
{
    auto *layout = new QVBoxLayout(this);
    txtScript = new QTextBrowser(this);
    txtScript->setObjectName(QStringLiteral("txtScript"));
    txtScript->setOpenLinks(false);
    layout->addWidget(txtScript);
}

void TFPlanilhaAuditoria::Carregar(qint64 idSkill)
{
    TDaoScriptAuditoria dao(FConexao);
    // Only a Selecionar result above 0 counts as found; otherwise the view is emptied.
    const QString script = dao.Selecionar(idSkill) > 0 ? dao.scr_Script : QString();
    if (Qt::mightBeRichText(script))
        txtScript->setHtml(script);
    else
        txtScript->setPlainText(script);
}

QString TFPlanilhaAuditoria::getTexto() const
{
    return txtScript->toPlainText();
}
