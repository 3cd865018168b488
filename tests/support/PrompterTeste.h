#pragma once

#include "foundation/Prompter.h"

#include <QList>
#include <QStringList>

#include <functional>

// A prompter for tests: records every message and answers questions and input
// boxes from queues the test fills beforehand. Installed while it lives.
class TPrompterTeste final : public TPrompter
{
public:
    struct Registro
    {
        QString texto;
        QString titulo;
        TIconeMsg icone;
    };

    TPrompterTeste() { setPrompter(this); }
    ~TPrompterTeste() override { setPrompter(nullptr); }

    void Mensagem(const QString &texto, const QString &titulo, TIconeMsg icone) override
    {
        mensagens.append({texto, titulo, icone});
        if (AoMostrar)
            AoMostrar();
    }
    bool Pergunta(const QString &texto, const QString &titulo) override
    {
        mensagens.append({texto, titulo, TIconeMsg::Pergunta});
        if (AoMostrar)
            AoMostrar();
        return respostasPergunta.isEmpty() ? false : respostasPergunta.takeFirst();
    }
    // An empty queue, or a null string in it, cancels the input box.
    bool Entrada(const QString &titulo, const QString &prompt, QString &valor, bool) override
    {
        entradas.append(titulo + QLatin1Char('|') + prompt);
        if (respostasEntrada.isEmpty())
            return false;
        const QString resposta = respostasEntrada.takeFirst();
        if (resposta.isNull())
            return false;
        valor = resposta;
        return true;
    }

    QStringList textos() const
    {
        QStringList lista;
        for (const auto &m : mensagens)
            lista << m.texto;
        return lista;
    }

    QList<Registro> mensagens;
    QStringList entradas;
    QList<bool> respostasPergunta;
    QStringList respostasEntrada;
    // Runs as each message or question is shown (a test looks at the moment).
    std::function<void()> AoMostrar;
};
