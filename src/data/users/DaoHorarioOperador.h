#pragma once

#include "data/DAO.h"
#include "data/Enumeracoes.h"

// Table <%DOM>.HORARIOOPERADOR: the working periods an operator may be given
// for weekdays, Saturday and Sunday.
class TDaoHorarioOperador : public TDAO
{
public:
    explicit TDaoHorarioOperador(TDataModuleConexao *conexao = nullptr);

    // Without any filter, every row.
    int Selecionar(qint64 idHorario = 0, TQueryBoolean SegSex = boNenhum, TQueryBoolean Sabado = boNenhum,
                   TQueryBoolean Domingo = boNenhum, TRegAtivo idAtivo = TRegAtivo::atNenhum);

    void CarregarPropriedades() override;
    bool Salvar() override;
    bool Excluir() override;

    static const QString MsgExcluir;

    qint64 id_Horario = 0;
    QString hr_Desc;
    QString hr_Inicio;
    QString hr_Fim;
    bool hr_SegSex = false;
    bool hr_Sabado = false;
    bool hr_Domingo = false;
    int hr_Seg_LogarAntecipado = 0;
    int hr_Seg_TentForaHorario = 30;
    TRegAtivo id_Ativo = TRegAtivo::atNenhum;
    QString at_Desc;
};
