#pragma once

#include <QWidget>

class QTextBrowser;
class TDataModuleConexao;

// The audit script of the lead's skill, read aloud by the auditor during an
// on-screen audit. The script is rich text (HTML) or plain text.
class TFPlanilhaAuditoria : public QWidget
{
    Q_OBJECT

public:
    explicit TFPlanilhaAuditoria(TDataModuleConexao *Conexao, QWidget *parent = nullptr);

    // Shows the script of the skill (empty when the skill has none).
    void Carregar(qint64 idSkill);
    QString getTexto() const;

private:
    TDataModuleConexao *FConexao;
    QTextBrowser *txtScript = nullptr;
};
