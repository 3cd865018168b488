/*
 * Builds the console's menu trees from three fixed entry tables, as flat lists. Each record holds
 * its own position and its parent's position; the root is at position 0 with parent -1. A group
 * node is created the first time its group text appears, so groups come in the order of their
 * first entries. The workspace tree also gets one node per operational group under "Grupos
 * Operacionais". getClassesTelas lists every screen class that any tree can open.
 */
#include "app/ConsoleMenu.h"

#include <QHash>

// One screen class serves every operational group node; the groups are told apart by index.
const QString TConsoleMenu::ClasseGrupoUsuario = QStringLiteral("TFItemMenuGrupoUsuario");

namespace {

// One fixed entry: its group (nullptr at the root), its text and its screen
// (nullptr: none).
struct TEntrada
{
    // Group and text are read as UTF-8, because they carry accents; class names are read as
    // Latin-1.
    const char *Grupo;
    const char *Texto;
    const char *FormClass;
};

// Table order gives tree order: root 0, "Horário de Funcionamento" 1 under 0, group "Usuários" 2
// under 0, then its two entries 3 and 4 under 2, then group "Lotes" 5, and so on.
const TEntrada AreaTrabalho[] = {
    {nullptr, "Horário de Funcionamento", "TFItemMenuHorarioCampanha"},
    {"Usuários", "Usuários Habilitados", "TFItemMenuUsuariosCampanha"},
    {"Usuários", "Liberar Horário", "TFItemMenuLiberarHorario"},
    {"Lotes", "Lotes Importados", "TFItemMenuLotesImportados"},
    {"Manutenção", "Buscar Leads", "TFItemMenuBuscarLeads"},
    {"Manutenção", "Agendas Individuais", "TFItemMenuAgendasIndividuais"},
    {"Manutenção", "Backlog Convertidos", "TFItemMenuBackLogSucesso"},
    {"Manutenção", "Adiantar/Adiar Agendas", "TFItemMenuAdiantarAgendamentos"},
    {"Manutenção", "Finalizar Leads", "TFItemMenuFinalizarLeads"},
    {"Manutenção", "Reabrir Leads", "TFItemMenuReabrirLeads"},
    {"Manutenção", "Leads em Regrava", "TFItemMenuLeadsRegrava"},
    {"Manutenção", "Leads Bloqueados", "TFItemMenuLeadsBloqueados"},
    {"Monitoramento", "Buscar Gravações", "TFItemMenuBuscarGravacoes"},
    {"Monitoramento", "Anti-Fraude / Auditoria", "TFItemMenuAuditoria"},
    {"Relatórios", "Desempenho dos Operadores", "TFItemMenuDesempenhoOperadores"},
    {"Relatórios", "Resultado Telefonia", "TFItemMenuResultadoTelefonia"},
    {"Relatórios", "Personalizados", "TFItemMenuRelatoriosPersonalizados"},
    {"Discador - Renitência", "Perfis de Renitência", "TFItemMenuPerfilRenitencia"},
    {"Discador - Renitência", "Agendamento / Finalizador Automático", "TFItemMenuRenitenciaDiscador"},
    {"Discador - Renitência", "Lista Restritiva / Block-List", "TFItemMenuListaRestritiva"},
};

// This node is not in the table, so it is created after the table and comes last in the workspace
// tree.
const char *const GrupoOperacionais = "Grupos Operacionais";

// The two PABX entries have no screen class and are left out of getClassesTelas.
const TEntrada ConfigGeral[] = {
    {nullptr, "Grupos Operacionais", "TFItemMenuConfigCadastroGrupos"},
    {nullptr, "Scripts de Auditoria", "TFItemMenuConfigCadastroScriptAuditoria"},
    {nullptr, "Configuração Anti-Fraude", "TFItemMenuConfigAntiFraude"},
    {"Usuários", "Cadastro de Usuários", "TFItemMenuConfigCadastroUsuario"},
    {"Usuários", "Cadastro de Horários", "TFItemMenuConfigCadastroHorarios"},
    {"Usuários", "Perfis de Acesso", "TFItemMenuConfigPerfisAcesso"},
    {"Pausas", "Cadastro de Pausas", "TFItemMenuConfigPausas"},
    {"Pausas", "Pausas da Campanha", "TFItemMenuConfigPausaCampanha"},
    {"Tabulação", "Cadastro de Tabulação", "TFItemMenuCadastroTabulacao"},
    {"Tabulação", "Status de Atendimento", "TFItemMenuCadastroStatusAtendimento"},
    {"Relatórios", "Relatórios Administrativos", "TFItemMenuConfigCadastroRelatoriosADM"},
    {"Relatórios", "Pesquisas Operacionais", "TFItemMenuConfigCadastroRelatoriosOperacional"},
    {"Telecom", "DACs / Rotas", "TFItemMenuConfigDACs"},
    {"Telecom", "Resultados das Ligações", "TFItemMenuConfigStatusLigacoes"},
    {"Telecom", "SIP Response", "TFItemMenuConfigSipResponse"},
    {"PABX", "Configurações do PABX", nullptr},
    {"PABX", "Monitoramento do PABX", nullptr},
    {"Controle de Versões", "Gestão de Versões Ativas", "TFItemMenuConfigGestaoVersao"},
    {"Controle de Versões", "Versões Ativas na Campanha", "TFItemMenuConfigGestaoVersaoCampanha"},
};

const TEntrada Importacao[] = {
    {nullptr, "Nomear Campos da Importação", "TFItemMenuImportacaoCampo"},
    {"Importação Via Arquivo", "Gestão dos Arquivos Importados", "TFItemMenuGestaoArquivos"},
    {"Importação Via Arquivo", "Importar Novo Arquivo", "TFItemMenuImportarArquivo"},
    {"Importação Via Arquivo", "Layout de Importação", "TFItemMenuLayoutImportacao"},
    {"Importação Via API / WebService", "Links de Sessão", nullptr},
};

// Builds a tree: the root, then each entry under the root or under its group
// node (created where the group first appears).
class TMontador
{
public:
    // The root takes position 0 and parent -1, and every entry without a group hangs from it.
    explicit TMontador(const QString &TextoRaiz) { Lista.append({0, -1, TextoRaiz, {}, 0, 0, {}}); }

    int Grupo(const QString &Texto)
    {
        auto grupo = Grupos.constFind(Texto);
        // Adicionar runs before the insert, which places the group node at the current end of the
        // list; insert returns an iterator to the new pair, so both paths end in the same
        // dereference.
        if (grupo == Grupos.constEnd())
            grupo = Grupos.insert(Texto, Adicionar(0, Texto, {}, 0, 0, {}));
        return *grupo;
    }

    int Adicionar(int Pai, const QString &Texto, const QString &FormClass, qint64 Index, qint64 idGrupo,
                  const QString &Caption)
    {
        // A position equals the index in Lista because records are only ever appended, so a parent
        // always comes before its children.
        const int posicao = int(Lista.size());
        Lista.append({posicao, Pai, Texto, FormClass, Index, idGrupo, Caption});
        return posicao;
    }

    template <size_t N>
    void Entradas(const TEntrada (&entradas)[N])
    {
        for (const TEntrada &e : entradas)
            Adicionar(e.Grupo ? Grupo(QString::fromUtf8(e.Grupo)) : 0, QString::fromUtf8(e.Texto),
                      e.FormClass ? QString::fromLatin1(e.FormClass) : QString(), 0, 0, {});
    }

    QList<TRecItemMenu> Lista;

private:
    QHash<QString, int> Grupos; // group node of each group text
};

} // namespace

QList<TRecItemMenu> TConsoleMenu::MontarArvore(TSelecaoMenuPrincipal Selecao, const QString &CampanhaDesc,
                                               const QList<TGrupoMenu> &Grupos)
{
    switch (Selecao) {
    case menuAreaTrabalho: {
        TMontador m(QStringLiteral("Área de Trabalho: ") + CampanhaDesc);
        m.Entradas(AreaTrabalho);
        // This is called even with no groups, so the "Grupos Operacionais" node is always in the
        // workspace tree, empty when Grupos is.
        const int pai = m.Grupo(QString::fromUtf8(GrupoOperacionais));
        // A group's screens are keyed by the group's id, which stays when
        // the list order changes.
        for (const TGrupoMenu &g : Grupos)
            m.Adicionar(pai, g.grp_Desc + QStringLiteral(" - (") + QString::number(g.QtdeOper) + QLatin1Char(')'),
                        ClasseGrupoUsuario, g.idGrupoUsuario, g.idGrupoUsuario,
                        QStringLiteral("Grupo Operacional: ") + g.grp_Desc);
        return m.Lista;
    }
    case menuConfigGeral: {
        TMontador m(QStringLiteral("Configurações Gerais"));
        m.Entradas(ConfigGeral);
        return m.Lista;
    }
    case menuImportacao: {
        TMontador m(QStringLiteral("Importação: ") + CampanhaDesc);
        m.Entradas(Importacao);
        return m.Lista;
    }
    // menuNenhum, and any value outside the enum, falls through to an empty tree.
    case menuNenhum:
        break;
    }
    return {};
}

QString TConsoleMenu::getTituloSelecao(TSelecaoMenuPrincipal Selecao)
{
    switch (Selecao) {
    case menuAreaTrabalho:
        return QStringLiteral("Área de Trabalho");
    case menuConfigGeral:
        return QStringLiteral("Configurações Gerais");
    case menuImportacao:
        return QStringLiteral("Importação");
    case menuNenhum:
        break;
    }
    // This is also the title for any value not handled above.
    return QStringLiteral("Nenhum");
}

QList<QString> TConsoleMenu::getClassesTelas()
{
    // The group class comes first, followed by the table classes in table order; entries without a
    // class are skipped.
    QList<QString> classes{ClasseGrupoUsuario};
    // The lambda is generic so that it accepts all three arrays despite their different lengths.
    auto juntar = [&](const auto &entradas) {
        for (const TEntrada &e : entradas)
            if (e.FormClass)
                classes.append(QString::fromLatin1(e.FormClass));
    };
    juntar(AreaTrabalho);
    juntar(ConfigGeral);
    juntar(Importacao);
    return classes;
}
