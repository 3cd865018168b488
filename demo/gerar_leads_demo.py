#!/usr/bin/env python3
"""Writes the demo lead file twice, as a CSV (Windows-1252, ";" separated, with
a header line, as the demo layout "LAYOUT DEMO" reads it) and as an Excel
workbook (.xlsx) holding the same cells. Both import into the same leads.

    demo/gerar_leads_demo.py            # writes demo/leads_demo.csv and .xlsx
"""
import os
import zipfile
from xml.sax.saxutils import escape

AQUI = os.path.dirname(os.path.abspath(__file__))

CABECALHO = ["NOME", "CPF", "E-MAIL", "DDD", "TELEFONE", "DDD", "TELEFONE 2", "CIDADE", "UF",
             "DATA NASCIMENTO", "VALOR DO PLANO"]

NOMES = ["Ana Beatriz Souza", "Bruno Carvalho", "Camila Ribeiro", "Daniel Albuquerque", "Eduarda Nogueira",
         "Fábio Gonçalves", "Gabriela Araújo", "Henrique Lima", "Isabela Correia", "João Pedro Martins",
         "Karina Figueiredo", "Leonardo Batista", "Mariana Conceição", "Nicolas Teixeira", "Olívia Monteiro",
         "Paulo Sérgio Rocha", "Quitéria Damasceno", "Rafael Pinheiro", "Sabrina Moura", "Thiago Azevedo",
         "Úrsula Campos", "Vinícius Barros", "Wesley Cardoso", "Yasmin Freitas", "Zélia Andrade",
         "Antônio Ferraz", "Beatriz Quintela", "Caio Magalhães", "Débora Sampaio", "Emanuel Brandão"]
CIDADES = [("SÃO PAULO", "SP", "11"), ("RIO DE JANEIRO", "RJ", "21"), ("BELO HORIZONTE", "MG", "31"),
           ("CURITIBA", "PR", "41"), ("PORTO ALEGRE", "RS", "51")]


def cpf(n):
    base = [int(d) for d in f"{(n * 7919 + 12345) % 1000000000:09d}"]
    for tamanho in (9, 10):
        soma = sum(d * (tamanho + 1 - i) for i, d in enumerate(base))
        base.append((soma * 10 % 11) % 10)
    s = "".join(map(str, base))
    return f"{s[:3]}.{s[3:6]}.{s[6:9]}-{s[9:]}"


def linhas():
    for i, nome in enumerate(NOMES, start=1):
        cidade, uf, ddd = CIDADES[i % len(CIDADES)]
        celular = f"9{(81000000 + i * 104729) % 100000000:08d}"
        fixo = f"3{(2000000 + i * 7717) % 10000000:07d}"
        email = nome.lower().split()[0].encode("ascii", "ignore").decode() + f"{i}@exemplo.com.br"
        nascimento = f"{(i % 28) + 1:02d}/{(i % 12) + 1:02d}/{1960 + i}"
        valor = f"{49.9 + i * 10:.2f}".replace(".", ",")
        # Two customers share a phone (the second is set aside as a duplicate)
        # and one has no phone at all.
        if i == 12:
            celular = f"9{(81000000 + 3 * 104729) % 100000000:08d}"
            ddd_celular = CIDADES[3 % len(CIDADES)][2]
        else:
            ddd_celular = ddd
        if i == 20:
            yield [nome, cpf(i), email, "", "", "", "", cidade, uf, nascimento, valor]
            continue
        yield [nome, cpf(i), email, ddd_celular, celular, ddd, fixo, cidade, uf, nascimento, valor]


def escrever_csv(caminho, dados):
    with open(caminho, "w", encoding="cp1252", newline="") as f:
        for linha in dados:
            f.write(";".join(linha) + "\r\n")


def coluna(i):
    letras = ""
    i += 1
    while i:
        i, resto = divmod(i - 1, 26)
        letras = chr(65 + resto) + letras
    return letras


def escrever_xlsx(caminho, dados):
    linhas_xml = []
    for r, linha in enumerate(dados, start=1):
        celulas = "".join(
            f'<c r="{coluna(c)}{r}" t="inlineStr"><is><t>{escape(v)}</t></is></c>'
            for c, v in enumerate(linha) if v != "")
        linhas_xml.append(f'<row r="{r}">{celulas}</row>')
    planilha = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
                '<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">'
                f'<sheetData>{"".join(linhas_xml)}</sheetData></worksheet>')
    partes = {
        "[Content_Types].xml":
            '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
            '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
            '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
            '<Default Extension="xml" ContentType="application/xml"/>'
            '<Override PartName="/xl/workbook.xml" '
            'ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>'
            '<Override PartName="/xl/worksheets/sheet1.xml" '
            'ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>'
            '</Types>',
        "_rels/.rels":
            '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
            '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
            '<Relationship Id="rId1" '
            'Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" '
            'Target="xl/workbook.xml"/></Relationships>',
        "xl/workbook.xml":
            '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
            '<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" '
            'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">'
            '<sheets><sheet name="Leads" sheetId="1" r:id="rId1"/></sheets></workbook>',
        "xl/_rels/workbook.xml.rels":
            '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
            '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
            '<Relationship Id="rId1" '
            'Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" '
            'Target="worksheets/sheet1.xml"/></Relationships>',
        "xl/worksheets/sheet1.xml": planilha,
    }
    with zipfile.ZipFile(caminho, "w", zipfile.ZIP_DEFLATED) as z:
        for nome, texto in partes.items():
            info = zipfile.ZipInfo(nome, date_time=(2026, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            z.writestr(info, texto.encode("utf-8"))


def main():
    dados = [CABECALHO] + list(linhas())
    escrever_csv(os.path.join(AQUI, "leads_demo.csv"), dados)
    escrever_xlsx(os.path.join(AQUI, "leads_demo.xlsx"), dados)


if __name__ == "__main__":
    main()
