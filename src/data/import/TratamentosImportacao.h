#pragma once

#include "data/import/ParametrosImportacao.h"

#include <QString>

#include <functional>

class TDataModuleConexao;

// The treatments that run on the leads of an imported file, in order, each
// one set-based statement driven by the file's leads (so the indexes on the
// file, phone, document and lead keys carry them on large campaigns):
//   1. "Sem Telefone para Discar": an untabulated lead without a free phone
//      is finalised with the no-phone tabulation;
//   2. "Duplicidade de Telefone no Arquivo": a lead whose phones all repeat
//      numbers of earlier lines is finalised (the phone rows were created
//      with the repetitions set aside, TEscritaLeadsImportacao);
//   3. (option) a free phone that belongs to an open lead of another file in
//      an active, producing lot within its validity is set aside;
//   4. (option) a free phone that an operator finalised in another lead
//      within the rest days rests;
//   5. (option) a lead whose CPF/CNPJ has an open lead of another file is
//      finalised;
//   6. (option) a lead whose CPF/CNPJ an operator finalised within the rest
//      days is finalised.
// 2 to 4 are each followed by the no-phone rule with their own tabulation.
// With a treatment skill the searches look only at lots of that skill.
class TTratamentosImportacao
{
public:
    using TPasso = std::function<void(const QString &Nome)>;

    // The statements (schema tags not replaced).
    // `ContarDuplicados`: phones set aside as repetitions in the file count
    // as phones (the first rule finalises only leads that came without any).
    static QString SqlSemTelefone(qint64 idArquivo, TRegTabulacaoEspec tabulacao, bool ContarDuplicados = false);
    static QString SqlLeadAbertoTelefone(qint64 idArquivo, const QString &idSkill);
    static QString SqlDescansoTelefone(qint64 idArquivo, int Dias, const QString &idSkill);
    static QString SqlLeadAbertoCPF(qint64 idArquivo, const QString &idSkill);
    static QString SqlDescansoCPF(qint64 idArquivo, int Dias, const QString &idSkill);
    // " And L.id_Skill = N" for a numeric skill, "" for none.
    static QString FiltroSkill(const QString &idSkill);

    // Runs the treatments chosen; `passo` hears each one's quoted name first.
    static void Executar(TDataModuleConexao *conexao, qint64 idArquivo, const TRecParamTratamentoImp &param,
                         const TPasso &passo);
};
