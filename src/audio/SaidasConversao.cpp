/*
 * Stages the output files in a temporary folder beside their destinations. Criar opens each new
 * file there; Confirmar closes them all and renames each one onto its destination.
 */
#include "audio/SaidasConversao.h"

#include "audio/ErroAudio.h"

#include <QDir>

#include <cerrno>
#include <cstdio>
#include <cstring>

// QTemporaryDir replaces XXXXXX when it creates the folder. A failure shows only as isValid being
// false.
TSaidasConversao::TSaidasConversao(const QString &pastaDestino)
    : FPasta(QDir(pastaDestino).filePath(QStringLiteral(".gravacao-XXXXXX")))
{
}

TSaidasConversao::~TSaidasConversao()
{
    FSaidas.clear();  // close before the folder goes
}

QFile &TSaidasConversao::Criar(const QString &destino, const QString &mensagemErro)
{
    if (!FPasta.isValid())
        throw EErroAudio(mensagemErro);
    // Files are named by their index, so names do not repeat, and NewOnly makes the open fail if a
    // file already exists. The returned reference stays valid as the vector grows, because each
    // QFile lives behind its own pointer.
    auto arquivo = std::make_unique<QFile>(FPasta.filePath(QString::number(FSaidas.size())));
    if (!arquivo->open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw EErroAudio(mensagemErro);
    FSaidas.push_back({std::move(arquivo), destino});
    return *FSaidas.back().Arquivo;
}

void TSaidasConversao::Confirmar()
{
    // Every file is closed and checked before any is moved, so a write error moves none of them.
    for (TSaida &saida : FSaidas) {
        saida.Arquivo->close();
        if (saida.Arquivo->error() != QFileDevice::NoError)
            throw EErroAudio(QStringLiteral("Erro ao gravar o arquivo de áudio: %1").arg(saida.Arquivo->errorString()));
    }
    for (size_t i = 0; i < FSaidas.size(); ++i) {
        const QByteArray origem = QFile::encodeName(FSaidas[i].Arquivo->fileName());
        const QByteArray destino = QFile::encodeName(FSaidas[i].Destino);
        // rename() replaces an existing destination in one step.
        if (std::rename(origem.constData(), destino.constData()) != 0) {
            // errno is read at once, before the removals below can change it.
            const QString motivo = QString::fromLocal8Bit(std::strerror(errno));
            for (size_t j = 0; j < i; ++j)
                QFile::remove(FSaidas[j].Destino);
            throw EErroAudio(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(FSaidas[i].Destino, motivo));
        }
    }
    // The list is cleared only on success. After a throw, the files not yet moved stay in the list
    // and are removed with the folder.
    FSaidas.clear();
}
