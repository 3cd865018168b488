/*
 * Implements TPrompter with modal Qt dialogs over QApplication::activeWindow(). When no window is
 * active, the dialogs have no parent.
 */
#include "forms/PrompterQt.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

// Nenhum, and any value not listed, falls through to NoIcon.
QMessageBox::Icon iconeQt(TIconeMsg icone)
{
    switch (icone) {
    case TIconeMsg::Informacao: return QMessageBox::Information;
    case TIconeMsg::Aviso: return QMessageBox::Warning;
    case TIconeMsg::Erro: return QMessageBox::Critical;
    case TIconeMsg::Pergunta: return QMessageBox::Question;
    case TIconeMsg::Nenhum: break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

void TPrompterQt::Mensagem(const QString &texto, const QString &titulo, TIconeMsg icone)
{
    QMessageBox caixa(iconeQt(icone), titulo, texto, QMessageBox::Ok, QApplication::activeWindow());
    caixa.exec();
}

bool TPrompterQt::Pergunta(const QString &texto, const QString &titulo)
{
    QMessageBox caixa(QMessageBox::Question, titulo, texto, QMessageBox::Yes | QMessageBox::No,
                      QApplication::activeWindow());
    // Replaces the captions of the standard buttons. Any result other than Yes counts as a no.
    caixa.button(QMessageBox::Yes)->setText(QStringLiteral("Sim"));
    caixa.button(QMessageBox::No)->setText(QStringLiteral("Não"));
    return caixa.exec() == QMessageBox::Yes;
}

bool TPrompterQt::Entrada(const QString &titulo, const QString &prompt, QString &valor, bool senha)
{
    bool ok = false;
    const QString resposta = QInputDialog::getText(QApplication::activeWindow(), titulo, prompt,
                                                   senha ? QLineEdit::Password : QLineEdit::Normal, valor, &ok);
    // valor is also the initial text, and it keeps its old value when the dialog is cancelled.
    if (ok)
        valor = resposta;
    return ok;
}
