#pragma once

#include "foundation/Prompter.h"

// The prompter of the running program: modal message boxes and input boxes
// over the active window.
class TPrompterQt final : public TPrompter
{
public:
    void Mensagem(const QString &texto, const QString &titulo, TIconeMsg icone) override;
    bool Pergunta(const QString &texto, const QString &titulo) override;
    bool Entrada(const QString &titulo, const QString &prompt, QString &valor, bool senha) override;
};
