#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QMenu;
class QTableView;

// The export of any grid whose model is a TDataSetModel: "Exportar para
// Excel", "Exportar para CSV", "Copiar para Área de Transferência". One
// object for the whole program (objExportarDados()).
class TDMExportarDados : public QObject
{
    Q_OBJECT
public:
    enum TTipoExportacao { expCSV = 0, expAreaTransferencia = 1 };

    // The file to write (empty: cancelled). Tests answer it without a dialog.
    using TEscolherArquivo = std::function<QString(const QString &Titulo, const QString &Filtro, const QString &Extensao)>;
    // Opens a written workbook with the desktop's application; false when none did.
    using TAbrirArquivo = std::function<bool(const QString &Arquivo)>;

    explicit TDMExportarDados(QObject *parent = nullptr);

    // Remembers the grid and opens the export menu at the mouse.
    void ExibirOpcoes(QTableView *DBGrid);
    // The menu itself (for tests and hosts that place it).
    QMenu *getMenu() const { return Menu; }

    void ExportarExcel(QTableView *DBGrid);
    void ExportarOutros(int TipoExportacao, QTableView *DBGrid);

    void setEscolherArquivo(TEscolherArquivo f) { EscolherArquivo = std::move(f); }
    void setAbrirArquivo(TAbrirArquivo f) { AbrirArquivo = std::move(f); }

    static const QString MsgIndisponivel;

private:
    QMenu *Menu;
    QTableView *Grade = nullptr;
    TEscolherArquivo EscolherArquivo;
    TAbrirArquivo AbrirArquivo;
};

TDMExportarDados &objExportarDados();
