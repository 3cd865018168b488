#pragma once

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <vector>

// The files a conversion writes. Each is written in a private folder (mode
// 0700, files 0600) beside its destination and moved there only by
// `Confirmar`, once every file is complete; whatever was not confirmed is
// removed with the folder, so a failed conversion leaves nothing behind.
class TSaidasConversao
{
public:
    // `pastaDestino`: the folder of the final files.
    explicit TSaidasConversao(const QString &pastaDestino);
    ~TSaidasConversao();
    TSaidasConversao(const TSaidasConversao &) = delete;
    TSaidasConversao &operator=(const TSaidasConversao &) = delete;

    // A new private file, open for writing, that will become `destino`.
    // Throws EErroAudio with `mensagemErro` when it cannot be created.
    QFile &Criar(const QString &destino, const QString &mensagemErro);

    // Closes every file and moves it to its destination. When one cannot be
    // moved, the ones already moved are removed and EErroAudio is thrown.
    void Confirmar();

    // False when the private folder could not be made: no file can be created.
    bool isValida() const { return FPasta.isValid(); }
    QString getPastaPrivada() const { return FPasta.path(); }

private:
    struct TSaida
    {
        std::unique_ptr<QFile> Arquivo;
        QString Destino;
    };
    QTemporaryDir FPasta;
    std::vector<TSaida> FSaidas;
};
