#pragma once

#include "data/dialer/DaoPerfilRenitencia.h"
#include "data/DataSetModel.h"
#include "data/dialer/DaoPerfilRenitenciaItem.h"

#include <QGroupBox>

class QComboBox;
class QTableView;
class TComboLookupDAO;

// One schedule kind's panel of the assignment screen: a combo of the active
// retry profiles and the grid of the chosen profile's items (inactive ones
// painted apart). The combo can be changed only while editing.
class TFRenitencia : public QGroupBox
{
    Q_OBJECT

public:
    // The columns of every grid of a profile's items; ren_CiclaTelefone is a flag.
    static const QList<TDataSetModel::TColunaExibida> &ColunasItens();

    TFRenitencia(const QString &Caption, QWidget *parent = nullptr);
    ~TFRenitencia() override;

    // Reads the active profiles and shows the one given (none: an empty
    // combo and grid).
    void Carregar(qint64 idPerfilRenitencia);
    // The chosen profile; 0 when none.
    qint64 getIdPerfilRenitencia();
    void setEdicao(bool Valor);

    TDaoPerfilRenitencia &getDaoPerfil() { return Perfis; }
    TDaoPerfilRenitenciaItem &getDaoItem() { return Itens; }

    QComboBox *cmbPerfil;
    QTableView *grdItens;

private:
    void CarregarItens();

    TDaoPerfilRenitencia Perfis;
    TDaoPerfilRenitenciaItem Itens;
    TComboLookupDAO *LookupPerfil;
};
