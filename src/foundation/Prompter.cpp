/*
 * Keeps the current prompter. By default it is a windowless one that logs and prints each message
 * to standard error and answers no to every question and input box. setPrompter swaps it without
 * taking ownership.
 */
#include "foundation/Prompter.h"

#include "foundation/Log.h"

#include <cstdio>

namespace {

class TPrompterSemJanela final : public TPrompter
{
public:
    void Mensagem(const QString &texto, const QString &titulo, TIconeMsg icone) override
    {
        objLog.Adicionar(icone == TIconeMsg::Erro, texto, QStringLiteral("TPrompter.Mensagem"), titulo);
        std::fprintf(stderr, "%s: %s\n", qUtf8Printable(titulo), qUtf8Printable(texto));
    }
    bool Pergunta(const QString &texto, const QString &titulo) override
    {
        Mensagem(texto, titulo, TIconeMsg::Pergunta);
        // Shown as a message with the question icon, then answered no.
        return false;
    }
    bool Entrada(const QString &, const QString &, QString &, bool) override { return false; }
};

TPrompterSemJanela semJanela;
TPrompter *atual = &semJanela;

} // namespace

TPrompter &objPrompter()
{
    return *atual;
}

void setPrompter(TPrompter *prompter)
{
    atual = prompter ? prompter : &semJanela;
}
