#pragma once

#include <QWidget>

class TDataModuleConexao;
class TFAgendasIndividuais;
class TFPainelCategoria;
class TFUltimasTabulacoes;

// The summary of the operator's attendances, shown between calls: the
// category panel "Últimas Tabulações" (always open) with the last
// tabulations, and "Agendas Individuais" with the operator's own callbacks.
class TFSumarioOperacional : public QWidget
{
    Q_OBJECT

public:
    TFSumarioOperacional(qint64 idUsuario, qint64 idCampanha, TDataModuleConexao *Conexao = nullptr,
                         QWidget *parent = nullptr);

    // A worksheet was closed: both panels read their rows again.
    void AtualizarUltimasTabulacoes();

    qint64 getIdUsuario() const { return FIdUsuario; }
    qint64 getIdCampanha() const { return FIdCampanha; }
    TFUltimasTabulacoes *getUltimasTabulacoes() const { return FUltimasTabulacoes; }
    TFAgendasIndividuais *getAgendasIndividuais() const { return FAgendasIndividuais; }
    TFPainelCategoria *getPainelUltimasTabulacoes() const { return pnlUltimasTabulacoes; }
    TFPainelCategoria *getPainelAgendasIndividuais() const { return pnlAgendasIndividuais; }

private:
    qint64 FIdUsuario;
    qint64 FIdCampanha;
    TFUltimasTabulacoes *FUltimasTabulacoes = nullptr;
    TFAgendasIndividuais *FAgendasIndividuais = nullptr;
    TFPainelCategoria *pnlUltimasTabulacoes = nullptr;
    TFPainelCategoria *pnlAgendasIndividuais = nullptr;
};
