#pragma once

#include "support/PlanilhaTeste.h"

#include "data/DaoApoio.h"

#include <QMap>

// A small campaign of the test's own for the dialer's distribution: a group
// (in a campaign that dials all day), three lots (L1 and L2 chosen, L3 not),
// area codes 11 and 21 chosen and 31 not, both phone kinds chosen, and
//   L1: a (11) and b (21) new, c finished, g waiting for its dialler schedule,
//       a worked by an operator;
//   L2: d (area code 31), e locked, h sold twice (100.00 + 50.50) with a
//       mobile and a landline in area code 11;
//   L3: f (11).
// The dimensions are rows of fixed ids shared by every test process; the
// lot dimension lists only the lots the group has a choice for.
// Dimensions shared by every run of these tests (rows of fixed ids): lots and
// area codes keyed by id, phone kinds by condition. The lot dimension lists
// only the lots the group has a choice for and always names them, even when
// all are taken, so that runs side by side never count each other's leads.
inline const char *const Dimensoes =
    "INSERT IGNORE INTO dominiox.Distribuicao (id_Distribuicao, dis_Desc, dis_SQL, dis_TabelaAlias, dis_Field_ChaveID,"
    " dis_Field_Desc, dis_Field_CondicaoFixa, dis_DescartarTudoSelecionado, dis_Lote) VALUES"
    " (9001, 'Lotes', 'Select L.id_Lote, L.lot_Desc From campanha_demo.Lote L Where L.id_Lote In (Select S.sel_ChaveID"
    " From campanha_demo.SelecaoDistribuicao S Where S.id_Distribuicao = 9001 And S.id_GrupoUsuario = <ID_GRUPOUSUARIO>)',"
    " 'LOTE', 'id_Lote', 'lot_Desc', NULL, 'N', 'S'),"
    " (9002, 'DDD', 'Select D.id_DDD, D.ddd_Desc From universal.DDD D Where D.id_DDD In (11, 21, 31)',"
    " 'DDD', 'id_DDD', 'ddd_Desc', NULL, 'S', 'N'),"
    " (9003, 'Tipo de Telefone', 'Select 1 id_Tipo, ''CELULAR'' tip_Desc, ''Telefone.tel_Movel = ''''S'''''' tip_Cond"
    " Union All Select 2, ''FIXO'', ''Telefone.tel_Movel <> ''''S'''''' ', 'TELEFONE', 'id_Tipo', 'tip_Desc', 'tip_Cond', 'S', 'N');"
    "INSERT IGNORE INTO campanha_demo.R_Distribuicao (id_Distribuicao, dis_Ordem, id_Ativo) VALUES"
    " (9001, 1, 1), (9002, 2, 1), (9003, 3, 1)";

class TTesteDistribuicao : public TTesteLeads
{
protected:
    void SetUp() override
    {
        TTesteLeads::SetUp();
        if (IsSkipped())
            return;
        ASSERT_TRUE(BancoTeste::executarComoAdmin(QString::fromLatin1(Dimensoes)));
        // A campaign that dials all day long, and the group of this run.
        const qint64 campanha = inserir(*dm, QStringLiteral("INSERT INTO <%DOM>.CAMPANHA (camp_Desc, camp_HrDisc_SegSex_Inicio,"
                                                            " camp_HrDisc_SegSex_Fim, camp_HrDisc_Sabado_Inicio, camp_HrDisc_Sabado_Fim,"
                                                            " camp_HrDisc_Domingo_Inicio, camp_HrDisc_Domingo_Fim) VALUES ('%1',"
                                                            " '00:00:00', '23:59:59', '00:00:00', '23:59:59', '00:00:00', '23:59:59')")
                                                 .arg(unico(QStringLiteral("CAMP"))));
        idGrupo = inserir(*dm, QStringLiteral("INSERT INTO <%DOM>.GRUPOUSUARIO (id_Campanha, grp_Desc, grp_Ordem, id_Ativo)"
                                              " VALUES (%1, '%2', 1, 1)")
                                   .arg(campanha)
                                   .arg(unico(QStringLiteral("GRUPO"))));
        L1 = idLote;
        L2 = novoLote(*dm);
        L3 = novoLote(*dm);
        escolher(9001, {{L1, true}, {L2, true}, {L3, false}});
        escolher(9002, {{11, true}, {21, true}, {31, false}});
        escolher(9003, {{1, true}, {2, true}});

        // Success category and tabulation of this run.
        const qint64 categoria = inserir(*dm, QStringLiteral("INSERT INTO <%CAMP>.Categoria (cat_Desc, id_TipoCategoria, cat_Contatado)"
                                                             " VALUES ('%1', 11, 'S')")
                                                  .arg(unico(QStringLiteral("VENDA"))));
        const int tabSucesso = int(inserir(*dm, QStringLiteral("INSERT INTO <%CAMP>.Tabulacao (id_Categoria, tab_Sigla, tab_Desc)"
                                                               " VALUES (%1, 'VND', '%2')")
                                                    .arg(categoria)
                                                    .arg(unico(QStringLiteral("VENDA")))));

        // L1: a and b new, c finished (a repeat), g waiting for its dialler schedule.
        a = novoLead(*dm, L1, idOperador, unico(QStringLiteral("a")), 11, QStringLiteral("981110001"));
        b = novoLead(*dm, L1, idOperador, unico(QStringLiteral("b")), 21, QStringLiteral("32110002"));
        c = novoLead(*dm, L1, idOperador, unico(QStringLiteral("c")), 11, QStringLiteral("981110003"));
        g = novoLead(*dm, L1, idOperador, unico(QStringLiteral("g")), 21, QStringLiteral("981110004"));
        novaTabulacao(c, idOperador, 3, TRegTipoAgenda::taFinalizado);
        executar(*dm, QStringLiteral("INSERT INTO <%CAMP>.AgendaDiscador (id_Planilha, agd_Data) VALUES (%1, SYSDATE() + INTERVAL 1 DAY);"
                                     "UPDATE <%CAMP>.Planilha SET plan_TrabalhadoOper = 'S' WHERE id_Planilha = %2")
                          .arg(g)
                          .arg(a));
        // L2: d in an area code left out, e locked, h sold twice with two phones in the same area code.
        d = novoLead(*dm, L2, idOperador, unico(QStringLiteral("d")), 31, QStringLiteral("981110005"));
        e = novoLead(*dm, L2, idOperador, unico(QStringLiteral("e")), 11, QStringLiteral("981110006"));
        h = novoLead(*dm, L2, idOperador, unico(QStringLiteral("h")), 11, QStringLiteral("981110007"));
        novaTabulacao(h, idOperador, tabSucesso, TRegTipoAgenda::taFinalizado);
        executar(*dm, QStringLiteral("INSERT INTO <%CAMP>.LockPlan (id_Planilha, lck_Data) VALUES (%1, SYSDATE());"
                                     "INSERT INTO <%CAMP>.R_TelefonePlanilha (id_Planilha, id_Telefone, id_StatusTelefone, ptel_Sequencia)"
                                     " VALUES (%2, dominiox.novoTelefone(11, '31110008', NULL), 1, 2);"
                                     "INSERT INTO <%CAMP>.Venda (id_Planilha, ven_Data, ven_Total) VALUES (%2, SYSDATE(), 100.00), (%2, SYSDATE(), 50.50)")
                          .arg(e)
                          .arg(h));
        // L3, not chosen by the group: f.
        f = novoLead(*dm, L3, idOperador, unico(QStringLiteral("f")), 11, QStringLiteral("981110009"));
    }

    void escolher(qint64 dimensao, const QList<QPair<qint64, bool>> &itens)
    {
        for (const auto &i : itens)
            executar(*dm, QStringLiteral("INSERT INTO <%CAMP>.SelecaoDistribuicao (id_Distribuicao, id_GrupoUsuario, sel_ChaveID,"
                                         " sel_Selecionado) VALUES (%1, %2, %3, '%4')")
                              .arg(dimensao)
                              .arg(idGrupo)
                              .arg(i.first)
                              .arg(i.second ? QLatin1Char('S') : QLatin1Char('N')));
    }

    // Key -> count (and revenue) of a count statement.
    QMap<qint64, QString> contar(const QString &sql, const char *coluna = "QTDE")
    {
        auto dao = DaoApoio::Consultar(dm.get(), sql);
        QMap<qint64, QString> r;
        for (dao->First(); !dao->isEOF(); dao->Next())
            r.insert(dao->getDataSet()->getValor(dao->getDataSet()->getRecNo(), 0).toLongLong(),
                     dao->FieldByName(QString::fromLatin1(coluna)).asString());
        return r;
    }

    qint64 idGrupo = 0;
    int L1 = 0, L2 = 0, L3 = 0;
    qint64 a = 0, b = 0, c = 0, d = 0, e = 0, f = 0, g = 0, h = 0;
};


using Contagem = QMap<qint64, QString>;
