/*
 * Writes the process-wide diagnostic log. Each call to Adicionar, under the one mutex, stamps an
 * entry with the replaceable clock and makes sure the file for that entry's hour is open, creating
 * the day folder readable by the owner only when the file is new. It then appends the line as
 * UTF-16LE. The open file and its path persist between calls, so a file is reopened only when the
 * entry's hour or day changes its path. Setters and getters take the same mutex.
 */
#include "foundation/Log.h"

#include <QDir>
#include <QFileInfo>

TLog objLog;

namespace {

// Owner read and write only. It serves as the file's creation mode and again as the permissions
// set after opening.
constexpr auto SomenteDono = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Creates `pasta` and its missing parents readable by the owner only.
bool CriarPastaPrivada(const QString &pasta)
{
    const QFileInfo info(pasta);
    // An existing path counts as success only when it is a folder. A file of that name makes
    // creation fail.
    if (info.exists())
        return info.isDir();
    const QString pai = info.absolutePath();
    // Parents are created first. At the root, absolutePath equals the path itself, which ends the
    // recursion.
    if (pai != info.absoluteFilePath() && !QFileInfo::exists(pai) && !CriarPastaPrivada(pai))
        return false;
    // ExeOwner is added so the owner can enter the folder.
    return QDir().mkdir(info.absoluteFilePath(), SomenteDono | QFileDevice::ExeOwner);
}

} // namespace

QString TRegistroLog::getRegistro(bool eol) const
{
    QString linha = DataHora.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss:zzz")) + QStringLiteral(" - ") + Mensagem;
    if (!Metodo.isEmpty())
        linha += QStringLiteral(" - ") + Metodo;
    if (!ID.isEmpty())
        linha += QStringLiteral(" - ") + ID;
    if (eol)
        linha += QStringLiteral("\r\n");
    return linha;
}

TLog::~TLog()
{
    QMutexLocker trava(&FMutex);
    if (Arquivo.isOpen())
        Arquivo.close();
}

void TLog::setDirBase(const QString &dir)
{
    QMutexLocker trava(&FMutex);
    FDirBase = dir;
}

void TLog::setAtivo(bool ativo)
{
    QMutexLocker trava(&FMutex);
    FAtivo = ativo;
}

void TLog::setIdentificacaoArquivo(const QString &identificacao)
{
    QMutexLocker trava(&FMutex);
    FIdentificacaoArquivo = identificacao;
}

QString TLog::getDirBase() const
{
    QMutexLocker trava(&FMutex);
    return FDirBase;
}

bool TLog::isAtivo() const
{
    QMutexLocker trava(&FMutex);
    return FAtivo;
}

void TLog::setRelogio(QDateTime (*relogio)())
{
    QMutexLocker trava(&FMutex);
    // A null pointer restores the system clock, so Adicionar never calls a null FRelogio.
    FRelogio = relogio ? relogio : &QDateTime::currentDateTime;
}

QString TLog::getPastaDia(const QDateTime &quando) const
{
    // Takes no lock: Adicionar reaches it through abrirArquivo while already holding FMutex, and
    // QMutex is not recursive.
    return FDirBase + QLatin1Char('/') + quando.toString(QStringLiteral("yyyy_MM_dd"));
}

QString TLog::getArquivoHora(const QDateTime &quando) const
{
    return getPastaDia(quando) + QStringLiteral("/Log_") + FIdentificacaoArquivo + QLatin1Char('_')
        + quando.toString(QStringLiteral("yyyy_MM_dd_HH")) + QStringLiteral(".txt");
}

QString TLog::AdicionarErro(const QString &Mensagem, const QString &Metodo, const QString &id)
{
    return Adicionar(true, Mensagem, Metodo, id);
}

QString TLog::AdicionarInfo(const QString &Mensagem, const QString &Metodo, const QString &id)
{
    return Adicionar(false, Mensagem, Metodo, id);
}

QString TLog::Adicionar(bool Erro, const QString &Mensagem, const QString &Metodo, const QString &id)
{
    try {
        // The lock covers clock, file switch and write together, so concurrent entries neither
        // interleave nor open the file twice.
        QMutexLocker trava(&FMutex);
        if (!FAtivo)
            return {};
        TRegistroLog registro;
        registro.DataHora = FRelogio();
        registro.ID = id;
        registro.Metodo = Metodo;
        registro.Mensagem = Erro ? QStringLiteral("Erro: ") + Mensagem : Mensagem;
        // A failure to open skips only the write. The caller still receives the formatted line.
        if (abrirArquivo(registro.DataHora))
            gravarLog(registro.getRegistro(true));
        return registro.getRegistro(false);
    } catch (...) {
        return {};
    }
}

bool TLog::abrirArquivo(const QDateTime &quando)
{
    const QString caminho = getArquivoHora(quando);
    if (caminho == ArquivoCompleto && Arquivo.isOpen())
        return true;
    if (Arquivo.isOpen())
        Arquivo.close();
    // The path is recorded before opening. After a failed open the file stays closed, so the next
    // entry of that hour retries.
    ArquivoCompleto = caminho;
    // An existing file implies its folder exists, so the folder is only created for a new file.
    if (!QFileInfo::exists(caminho) && !CriarPastaPrivada(getPastaDia(quando)))
        return false;
    Arquivo.setFileName(caminho);
    // Append mode keeps an earlier run's entries of the same hour. The log
    // names users, hosts and statements: for the owner's eyes only.
    if (!Arquivo.open(QIODevice::WriteOnly | QIODevice::Append, SomenteDono))
        return false;
    // The mode passed to open applies only when the file is created. This call also narrows an
    // existing file's permissions.
    Arquivo.setPermissions(SomenteDono);
    return true;
}

void TLog::gravarLog(const QString &linha)
{
    // The raw 16-bit characters, little-endian, no byte-order mark.
    QByteArray bytes;
    bytes.reserve(linha.size() * 2);
    for (QChar c : linha) {
        const char16_t u = c.unicode();
        // Low byte first, which gives little-endian whatever the host's byte order. Surrogate
        // pairs pass through as their two units.
        bytes.append(char(u & 0xFF));
        bytes.append(char(u >> 8));
    }
    Arquivo.write(bytes);
    // Flushed after each entry, so a line already written survives a crash.
    Arquivo.flush();
}
