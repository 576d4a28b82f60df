// A copy of the model database with the model beside it, the globals and the
// shared data module pointed at it, and message boxes written to a file.
#pragma once

#include "ChartLines.h"
#include "DatabaseSandbox.h"
#include "DbTestKit.h"
#include "Globals.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace cave::integrity {

class IntegrityTest : public test::DatabaseSandbox {
  protected:
    IntegrityTest() : DatabaseSandbox({test::SandboxOptions::Database::Model, true, false}) {}

    QString boxes() const { return QString::fromUtf8(test::readFile(boxFile())); }

    // The chart of the program folder scores red Bordeaux (region 3, colour 1) of 2005 with 17.
    void writeBordeauxChart()
    {
        ASSERT_TRUE(test::writeFile(m_folder + QStringLiteral("vintage_code.csv"),
                                    cave::test::chartHeader() + "\n" +
                                        cave::test::chartLine("3", "1", "Bordeaux rouge", {{2005, "17"}})));
    }

    int counter(const QString& name)
    {
        const QVariant v = scalar(QStringLiteral("SELECT cpt_valeur FROM p_compteur WHERE cpt_nom = '%1'").arg(name));
        return v.isValid() ? v.toInt() : -1;
    }

    // Wines 1 and 2 bought; wine 3 only drunk (an orphan with its exit);
    // friend 1 shared exit 1, friend 2 shared nothing; a place with a column
    // and slots of wine 3 (orphan), of wine 1 and an empty slot (-1).
    void addCellarWithOrphans()
    {
        exec({QStringLiteral("INSERT INTO vins (vin_idx, vin_domaine_chateau) VALUES (1, 'Alpha')"),
              QStringLiteral("INSERT INTO vins (vin_idx, vin_domaine_chateau) VALUES (2, 'Beta')"),
              QStringLiteral("INSERT INTO vins (vin_idx, vin_domaine_chateau) VALUES (3, 'Gamma')"),
              QStringLiteral("INSERT INTO entrees (ent_idx, ent_code_vin, ent_qte) VALUES (10, 1, 6)"),
              QStringLiteral("INSERT INTO entrees (ent_idx, ent_code_vin, ent_qte) VALUES (11, 2, 6)"),
              QStringLiteral("INSERT INTO entrees (ent_idx, ent_code_vin, ent_qte) VALUES (12, 99, 6)"),
              QStringLiteral("INSERT INTO sorties (sor_idx, sor_code_vin, sor_qte) VALUES (20, 1, 1)"),
              QStringLiteral("INSERT INTO sorties (sor_idx, sor_code_vin, sor_qte) VALUES (21, 3, 1)"),
              QStringLiteral("INSERT INTO amis (amis_idx, amis_prenomnom) VALUES (1, 'Ann')"),
              QStringLiteral("INSERT INTO amis (amis_idx, amis_prenomnom) VALUES (2, 'Bob')"),
              QStringLiteral(
                  "INSERT INTO vins_amis (vam_idx, vam_code_vin, vam_sortie_idx, vam_code_ami) VALUES (30, 1, 20, 1)"),
              QStringLiteral(
                  "INSERT INTO vins_amis (vam_idx, vam_code_vin, vam_sortie_idx, vam_code_ami) VALUES (31, 3, 21, 1)"),
              QStringLiteral("INSERT INTO emplacement (emp_idx, emp_nom) VALUES (1, 'Cave')"),
              QStringLiteral("INSERT INTO colonnes (col_num, col_code_emplacement) VALUES (5, 1)"),
              QStringLiteral("INSERT INTO colonnes (col_num, col_code_emplacement) VALUES (6, 77)"),
              QStringLiteral("INSERT INTO stock (stock_colonne, stock_x, stock_y) VALUES (6, 1, 1)"),
              QStringLiteral("INSERT INTO stock_vin (sv_code_vin, sv_colonne) VALUES (1, 5)"),
              QStringLiteral("INSERT INTO stock_vin (sv_code_vin, sv_colonne) VALUES (-1, 5)"),
              QStringLiteral("INSERT INTO stock_vin (sv_code_vin, sv_colonne) VALUES (3, 5)")});
    }
};

} // namespace cave::integrity
