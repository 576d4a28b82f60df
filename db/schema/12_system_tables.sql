/* System tables: key counters, parameters, custom field captions. */

/* Column order (CPT_NOM, CPT_VALEUR) is relied on: rows are inserted
   without a column list. CPT_VALEUR is the last key given out. */
CREATE TABLE P_COMPTEUR (
  CPT_NOM     VARCHAR(124) NOT NULL,
  CPT_VALEUR  INTEGER,
  CONSTRAINT PK_P_COMPTEUR PRIMARY KEY (CPT_NOM)
);

/* One row. DBVERSION is compared with the model database's by the schema
   upgrade; VIN_DEMO_MAXIDX is the highest key of the shipped sample wines. */
CREATE TABLE P_PARAM (
  DBVERSION        VARCHAR(40),
  VIN_DEMO_MAXIDX  INTEGER DEFAULT 0
);

/* One row: captions of VIN_PERSO1 to VIN_PERSO4. */
CREATE TABLE CHAMPS_PERSO (
  CP_NOM1  VARCHAR(400),
  CP_NOM2  VARCHAR(400),
  CP_NOM3  VARCHAR(400),
  CP_NOM4  VARCHAR(400)
);
