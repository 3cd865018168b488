#pragma once

#include "foundation/Tipos.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <functional>

// Puts the focus on a screen control when it can take it and is enabled. The
// windows layer builds one from a widget; an empty one does nothing.
using TControleFoco = std::function<void()>;

// Stateless helpers used throughout the program: the workstation's identity,
// Brazilian documents and phones, names, durations and dates written the
// Brazilian way (day/month/year), and the required-field message.
//
// Dates: a date-time that is null (invalid) or at or before 30/12/1899 00:00
// counts as "no date" (isDataVazia); formatting functions give "" for it.
class TFuncoes
{
public:
    TFuncoes() = delete;

    // Workstation.
    static QString getNomeComputador();
    // The account the program runs under (at most 20 characters; "" when unknown).
    static QString getUsuarioLogado();
    static QString getUsuarioLogadoWindows() { return getUsuarioLogado(); }
    // This program's version "a.b.c.d". Any other file than this program's own
    // executable has no version and gives "\".
    static QString getVersaoExe(const QString &Filename = {});

    // Documents, phones and names.
    static QString getSomenteNumeros(const QString &Valor);
    static QString getCPFCNPJFmt(const QString &Documento);
    // Eleven digits, no mask.
    static bool isCPFValido(const QString &CPF);
    // Fourteen digits, or the mask NN.NNN.NNN/NNNN-NN.
    static bool isCNPJValido(const QString &NumCNPJ);
    static bool isEmailValido(const QString &Email);
    static TRetTelefoneFmt getTelefoneFmt(const QString &Telefone);
    // Capitalises a proper name, keeping "da", "das", "de", "do", "dos" and "e"
    // (and every word beginning with "e") in lower case.
    static QString NomeNormalCase(const QString &Nome);
    // Whole years between the dates; -1 without a birth date.
    static int getIdade(const QDate &DataAtual, const QDate &DataNascimento);

    // Durations.
    // tmeHHMM: "mm:ss" with the minutes unbounded; tmeHHMMSS: "hh:mm:ss".
    // A negative duration gets a leading "-".
    static QString FormatSegToHHmmss(qint64 Seconds, TFmtTimeToStr FmtTimeToStr);
    // "62 min 05 seg", or "1 hr 2 min 05 seg" with IncluirHora. A negative
    // duration is written as its absolute value after "- " ("- 1 hr 2 min 05 seg").
    static QString FormatarSegundos(qint64 Segundos, bool IncluirHora);

    // Dates and times (day/month/year).
    static bool isDataVazia(const QDate &Valor);
    static bool isDataVazia(const QDateTime &Valor);
    // "dd/mm/yyyy hh:mm[:ss]", or "dd/mm/yyyy" at exactly midnight.
    static QString DateTimeToStr(const QDateTime &Valor, TFmtTimeToStr FmtTimeToStr = tmeHHMMSS);
    static QString DateToStr(const QDate &Valor);
    static QString DateToStr(const QDateTime &Valor);
    static QString TimeToStr(const QTime &Valor, TFmtTimeToStr FmtTimeToStr = tmeHHMMSS);
    static QString TimeToStr(const QDateTime &Valor, TFmtTimeToStr FmtTimeToStr = tmeHHMMSS);
    // "h:mm[:ss[.zzz]]".
    static QTime StrToTimeDef(const QString &StrValor, const QTime &Def = {});
    // "d/m/yyyy" with an optional time "h:mm[:ss[.zzz]]".
    static QDateTime StrToDateTimeDef(const QString &Valor, const QDateTime &Def = {});

    // "Lançamento em dd/mm/yyyy hh:mm por <user>", the footer of edit dialogs.
    static QString getLabelLancamento(const QString &Usuario, const QDateTime &Agora = QDateTime::currentDateTime());

    // A new GUID as 32 upper-case hexadecimal digits, and "Frame_" + one.
    static QString getNewGuidFileName();
    static QString getNewGuidNameFrame();

    // Bytes read as 8-bit text in the Windows-1252 code page.
    static QString MemoryStreamToString(const QByteArray &M);

    // Shows 'Campo "<Campo>" é obrigatório.' (information, no caption), then
    // focuses the control. Returns false, so a validation can return it.
    static bool ExibirMsgCampoObrigatorio(const QString &Campo, const TControleFoco &ControleFoco = {});
    // The same text into retMsg instead of a message box; focuses the control
    // unless IgnorarFoco. Returns false.
    static bool ExibirMsgCampoObrigatorio(const QString &Campo, const TControleFoco &ControleFoco, bool IgnorarFoco,
                                          QString &retMsg);
    static QString getMsgCampoObrigatorio(const QString &Campo);

    // A right-button press with Ctrl and Shift held opens the hidden menus.
    static bool MouseDownShowMenuHide(Qt::MouseButton Button, Qt::KeyboardModifiers Shift);
};
