#pragma once

#include <QString>

// Small shared types used throughout the program.

// How a time of day is written: "hh:mm" or "hh:mm:ss".
enum TFmtTimeToStr { tmeHHMM, tmeHHMMSS };

// Direction of the settings-file scrambler.
enum TAcaoCriptogracia { acCriptografar, acDescriptografar };

// Phase of a call recording: before the operator joined, the conversation,
// or "nothing loaded yet".
enum TTipoGravacao { tgvPreAtendimento = 0, tgvAtendimento = 1, tgvAutomatico = 2 };

// The identifier of a recording phase as written on the wire ("tgvAtendimento", ...).
QString TipoGravacaoToStr(TTipoGravacao tipo);

// Move an item down or up in an ordered list.
enum TOrdemAbaixoAcima { ordAbaixo, ordAcima };

// A Brazilian phone number taken apart (TFuncoes::getTelefoneFmt).
struct TRetTelefoneFmt
{
    bool Invalido = true;
    QString DDD;
    QString Telefone;
    QString Prefixo;
    QString Sufixo;
    bool Movel = false;
};

// The common result of a validation: a flag with the message that explains it.
struct TRetornoMsg
{
    bool Resultado = false;
    QString Mensagem;

    void setTrue(const QString &Msg = {});
    void setFalse(const QString &Msg);
};

// A code with its description.
struct TRetornoCodigo
{
    QString Codigo;
    QString Descricao;

    void setRetorno(const QString &pCodigo, const QString &pDescricao);
};

// A relative delay in days, hours and minutes, stored in one text column as
// the three numbers joined by ";" ("" when null).
struct TAgendaDiaHoraMin
{
    bool Nulo = true;
    int Dia = 0;
    int Hora = 0;
    int Min = 0;

    QString getValoresField() const;
    // Exactly three ";"-separated parts fill the numbers (a part that is not a
    // number counts as 0); anything else makes the value null.
    void setValoresField(const QString &strCampo);
    // True when any of the three numbers is above 0.
    bool isExisteAgenda() const;
};

// Field separators of delimited lead files, as stored by import layouts:
// 0 <-> ";", 1 <-> ",", 2 <-> "#9" (the tab character).
QString IndexToSeparadorCSV(int index);   // "" for any other index
int SeparadorCSVToIndex(const QString &separador);   // -1 for any other text
