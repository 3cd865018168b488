/*
 * Builds one input frame for each active filter of a report, lays the frames out in a grid, checks
 * the required ones and passes their values to FiltroRelatorioSql to build the statement.
 * doCarregarDados must run first, because the layout, the check and the SQL all walk the frame
 * list it fills. With no frames, the check passes and the widget's height becomes zero.
 */
#include "frames/FiltroRelatorio.h"

#include "data/reports/DaoFiltroRelatorio.h"
#include "foundation/Funcoes.h"
#include "frames/FormatoFiltro.h"

#include <QGridLayout>

TFFiltroRelatorio::TFFiltroRelatorio(qint64 idRelatorio, const TContextoRelatorio &Contexto, QWidget *parent)
    : QWidget(parent), idRelatorio(idRelatorio), Contexto(Contexto), Grade(new QGridLayout(this))
{
    Grade->setContentsMargins(0, 0, 0, 0);
}

void TFFiltroRelatorio::doCarregarDados()
{
    // Reloading deletes the previous frames first, so a second call leaves no duplicates.
    qDeleteAll(Frames);
    Frames.clear();
    TDaoFiltroRelatorio dao;
    dao.Selecionar({}, QString::number(idRelatorio), TRegAtivo::atAtivo);
    for (dao.First(); !dao.isEOF(); dao.Next())
        if (TFFormatoFiltro *frame = TFFormatoFiltro::Criar(TDefinicaoFiltro::De(dao), dao.getComboSQL(), Contexto, this))
            Frames << frame;
}

void TFFiltroRelatorio::DistribuirFramesFiltros()
{
    int largura = 0;
    for (auto *frame : Frames)
        largura = std::max(largura, frame->sizeHint().width());
    const int disponivel = parentWidget() ? parentWidget()->width() : width();
    int colunas = 1;
    // For example, with frames 200 wide and a container 900 wide, half is 450: two columns need
    // 400 and fit, three need 600 and don't, so the grid gets two columns.
    while (colunas < Frames.size() && (colunas + 1) * largura <= disponivel / 2)
        ++colunas;
    for (int i = 0; i < Frames.size(); ++i) {
        Grade->removeWidget(Frames[i]);
        Frames[i]->setMinimumWidth(largura);
        Grade->addWidget(Frames[i], i / colunas, i % colunas);
    }
    for (int c = 0; c < colunas; ++c)
        Grade->setColumnMinimumWidth(c, largura);
    int altura = 0;
    // Each row's height is taken from its first frame; 5 frames in 2 columns make 3 rows, measured
    // from frames 0, 2 and 4.
    for (int r = 0; r < (Frames.size() + colunas - 1) / colunas; ++r)
        altura += Frames[r * colunas]->sizeHint().height();
    setFixedHeight(Frames.isEmpty() ? 0 : altura + 20);
}

bool TFFiltroRelatorio::isObrigatoriosPreenchidos(bool ExibirMsg) const
{
    for (auto *frame : Frames)
        if (!frame->isObrigatorioPreenchido()) {
            if (ExibirMsg)
                TFuncoes::ExibirMsgCampoObrigatorio(frame->getDefinicao().Descricao);
            return false;
        }
    return true;
}

bool TFFiltroRelatorio::getSqlFiltro(const QString &SqlBase, TSqlRelatorio &Sql, QString &Erro) const
{
    QList<TFiltroPreenchido> filtros;
    for (auto *frame : Frames)
        filtros << frame->getFiltro();
    return FiltroRelatorioSql::Montar(SqlBase, filtros, Contexto, Sql, Erro);
}
