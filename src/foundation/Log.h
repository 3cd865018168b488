#pragma once

#include <QDateTime>
#include <QFile>
#include <QMutex>
#include <QString>

// One entry of the diagnostic log.
class TRegistroLog
{
public:
    QDateTime DataHora;
    QString ID;
    QString Metodo;
    QString Mensagem;

    // "YYYY-MM-DD HH:mm:ss:zzz - message[ - method][ - id]", with CR LF when eol.
    QString getRegistro(bool eol) const;
};

// The diagnostic log: one folder a day, one file an hour, one line an event,
// written as UTF-16LE without a byte-order mark. Safe to call from any thread;
// it never throws and never disturbs its caller.
class TLog
{
public:
    TLog() = default;
    ~TLog();
    TLog(const TLog &) = delete;
    TLog &operator=(const TLog &) = delete;

    void setDirBase(const QString &dir);
    void setAtivo(bool ativo);
    void setIdentificacaoArquivo(const QString &identificacao);

    QString getDirBase() const;
    bool isAtivo() const;

    // Returns the entry's line without the line end; writes it when active.
    QString Adicionar(bool Erro, const QString &Mensagem, const QString &Metodo = {}, const QString &id = {});
    QString AdicionarErro(const QString &Mensagem, const QString &Metodo = {}, const QString &id = {});
    QString AdicionarInfo(const QString &Mensagem, const QString &Metodo = {}, const QString &id = {});

    // Folder and file of an entry made at the given local time.
    QString getPastaDia(const QDateTime &quando) const;
    QString getArquivoHora(const QDateTime &quando) const;

    // The clock used for new entries; tests replace it to cross an hour.
    void setRelogio(QDateTime (*relogio)());

private:
    bool abrirArquivo(const QDateTime &quando);
    void gravarLog(const QString &linha);

    mutable QMutex FMutex;
    QString FDirBase;
    bool FAtivo = false;
    QString FIdentificacaoArquivo;
    QString ArquivoCompleto;
    QFile Arquivo;
    QDateTime (*FRelogio)() = &QDateTime::currentDateTime;
};

// The process-wide log. Inactive until start-up switches it on.
extern TLog objLog;
