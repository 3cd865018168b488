#pragma once

#include <QString>

// The icon of a message shown to the user.
enum class TIconeMsg { Nenhum, Informacao, Aviso, Erro, Pergunta };

// Every message, question and input box reaches the user through this one
// interface, so that tests can answer them and no layer below the windows
// depends on a widget. Only the UI thread may call it.
class TPrompter
{
public:
    virtual ~TPrompter() = default;

    virtual void Mensagem(const QString &texto, const QString &titulo, TIconeMsg icone) = 0;
    // A yes/no question; true for yes.
    virtual bool Pergunta(const QString &texto, const QString &titulo) = 0;
    // An input box; false when the user cancels. `valor` holds the start text and the answer.
    virtual bool Entrada(const QString &titulo, const QString &prompt, QString &valor, bool senha = false) = 0;

    void Informacao(const QString &texto, const QString &titulo = {}) { Mensagem(texto, titulo, TIconeMsg::Informacao); }
    void Aviso(const QString &texto, const QString &titulo = {}) { Mensagem(texto, titulo, TIconeMsg::Aviso); }
    void Erro(const QString &texto, const QString &titulo = {}) { Mensagem(texto, titulo, TIconeMsg::Erro); }
};

// The prompter in use. Without a window it writes each message to the log and
// standard error, answers no to questions and cancels input boxes.
TPrompter &objPrompter();
// Installs a prompter (not owned); nullptr restores the one without windows.
void setPrompter(TPrompter *prompter);
