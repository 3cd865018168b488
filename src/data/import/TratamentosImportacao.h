#pragma once

#include "data/import/ParametrosImportacao.h"

#include <QString>

#include <functional>

class TDataModuleConexao;

// The treatments that run on the leads of an imported file, in order:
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
// A lead left without a free phone by 1 to 4 takes the tabulation of the
// step that took its last one: the no-phone rule runs once, after the phone
// steps, and reads that step from the statuses of the lead's phones.
// Each search is driven by the file's own leads and phones, through the
// phone, document and lead keys, so its cost follows the file and not the
// campaign; what it finds is gathered first and then updated by key.
// With a treatment skill the searches look only at lots of that skill.
class TTratamentosImportacao
{
public:
    using TPasso = std::function<void(const QString &Nome)>;

    // The statements (schema tags not replaced). `idUltimoTelefoneAnterior`
    // is the highest shared number known before the import: the numbers the
    // import created belong to no other lead, so the phone searches skip
    // them.
    static QString SqlSemTelefone(qint64 idArquivo);
    static QString SqlLeadAbertoTelefone(qint64 idArquivo, qint64 idUltimoTelefoneAnterior, const QString &idSkill);
    static QString SqlDescansoTelefone(qint64 idArquivo, qint64 idUltimoTelefoneAnterior, int Dias,
                                       const QString &idSkill);
    static QString SqlLeadAbertoCPF(qint64 idArquivo, const QString &idSkill);
    static QString SqlDescansoCPF(qint64 idArquivo, int Dias, const QString &idSkill);

    // Runs the treatments chosen; `passo` hears each one's quoted name first.
    static void Executar(TDataModuleConexao *conexao, qint64 idArquivo, qint64 idUltimoTelefoneAnterior,
                         const TRecParamTratamentoImp &param, const TPasso &passo);
};
