/* Tables of the cellar. Keys are integers drawn from the counters of
   P_COMPTEUR; a reference column (prefix + CODE_ + target) holds the target's
   key, or NULL / 0 for none. There are no foreign keys on purpose: the
   program keeps references itself (integrity clean-up) and stores 0 for
   "no reference", which a foreign key would refuse.
   Text sizes are bytes of UTF-8 (see 01_domains.sql): names 400 (100
   characters), comments 4000 (1000 characters), file paths 4000. */

CREATE TABLE VINS (
  VIN_IDX                    INTEGER NOT NULL,
  VIN_DOMAINE_CHATEAU        VARCHAR(400),
  VIN_CUVEE                  VARCHAR(400),
  VIN_MILLESIME              D_YEAR,
  VIN_QTE                    INTEGER DEFAULT 0,   /* kept by SPU_VINS_CALCUL_STOCK */
  VIN_ENTREES                INTEGER DEFAULT 0,
  VIN_SORTIES                INTEGER DEFAULT 0,
  VIN_CODE_PAYS              INTEGER,
  VIN_CODE_REGION            INTEGER,
  VIN_CODE_APPELLATION       INTEGER,
  VIN_CODE_TYPE_ALCOOL       INTEGER,
  VIN_CODE_FORMAT_BOUTEILLE  INTEGER,
  VIN_CODE_CLASSEMENT        INTEGER,
  VIN_CODE_PRODUCTEUR        INTEGER,
  VIN_CODE_MEDAILLE          INTEGER,
  VIN_CODE_CATEGORIE         INTEGER,
  VIN_BOIRE_DEBUT            D_YEAR,
  VIN_BOIRE_FIN              D_YEAR,
  VIN_APOGEE_DEBUT           D_YEAR,
  VIN_APOGEE_FIN             D_YEAR,
  VIN_VALEUR_MOYENNE         D_MONEY,             /* average purchase price of one bottle */
  VIN_VALEUR_ACTUELLE        D_MONEY,             /* current value of one bottle */
  VIN_NOTE_ENTIER            INTEGER,
  VIN_NOTE_CHAINE            VARCHAR(80),
  VIN_NOTE_ETOILES           INTEGER,             /* 0 to 5 */
  VIN_MAJ_ETOILES            D_OUI_NON,           /* 'O' stars set, NULL or 'N' computable */
  VIN_MATURITE               INTEGER,             /* -1, 1 to 5 */
  VIN_TAUX_ALCOOL            NUMERIC(5,2),
  VIN_TEMP_CONSERVATION      VARCHAR(80),         /* free text such as "12-14 C" */
  VIN_TEMP_CONSOMMATION      VARCHAR(80),
  VIN_ETIQUETTE              VARCHAR(4000),       /* path of the label picture */
  VIN_DOCUMENT               VARCHAR(4000),
  VIN_PERSO1                 VARCHAR(400),
  VIN_PERSO2                 VARCHAR(400),
  VIN_PERSO3                 VARCHAR(400),
  VIN_PERSO4                 VARCHAR(400),
  VIN_REMARQUE               D_MEMO,
  VIN_ALERTER_SEUIL          SMALLINT DEFAULT 0,  /* 1 = watch the stock */
  VIN_SEUIL_ALERTE           INTEGER,
  VIN_WWW_IDX                INTEGER,
  VIN_NOM_CAVE_UTILISATEUR   VARCHAR(400),
  CONSTRAINT PK_VINS PRIMARY KEY (VIN_IDX)
);

/* A purchase dated after today is a pre-order. */
CREATE TABLE ENTREES (
  ENT_IDX               INTEGER NOT NULL,
  ENT_CODE_VIN          INTEGER,
  ENT_DATE              DATE,
  ENT_QTE               INTEGER,
  ENT_PRIX_ACHAT        D_MONEY,                  /* price of one bottle */
  ENT_CODE_FOURNISSEUR  INTEGER,                  /* an ADR_IDX */
  ENT_COMMENTAIRE       VARCHAR(4000),
  CONSTRAINT PK_ENTREES PRIMARY KEY (ENT_IDX)
);

CREATE TABLE SORTIES (
  SOR_IDX          INTEGER NOT NULL,
  SOR_CODE_VIN     INTEGER,
  SOR_DATE         DATE,
  SOR_QTE          INTEGER,
  SOR_COMMENTAIRE  VARCHAR(4000),
  CONSTRAINT PK_SORTIES PRIMARY KEY (SOR_IDX)
);

/* Exactly these two columns in this order: rows are inserted without a column list. */
CREATE TABLE AMIS (
  AMIS_IDX        INTEGER NOT NULL,
  AMIS_PRENOMNOM  VARCHAR(400),
  CONSTRAINT PK_AMIS PRIMARY KEY (AMIS_IDX)
);

CREATE TABLE VINS_AMIS (
  VAM_IDX          INTEGER NOT NULL,
  VAM_CODE_VIN     INTEGER,
  VAM_SORTIE_IDX   INTEGER,                       /* a SOR_IDX */
  VAM_CODE_AMI     INTEGER,                       /* an AMIS_IDX */
  VAM_COMMENTAIRE  VARCHAR(4000),
  CONSTRAINT PK_VINS_AMIS PRIMARY KEY (VAM_IDX)
);

CREATE TABLE VINS_CEPAGES (
  VCE_IDX          INTEGER NOT NULL,
  VCE_CODE_VIN     INTEGER,
  VCE_CODE_CEPAGE  INTEGER,
  VCE_POURCENTAGE  NUMERIC(5,2),
  CONSTRAINT PK_VINS_CEPAGES PRIMARY KEY (VCE_IDX)
);

CREATE TABLE VINS_MEDAILLES (
  VME_IDX                 INTEGER NOT NULL,
  VME_CODE_VIN            INTEGER,
  VME_CODE_MEDAILLE       INTEGER,                /* an LME_IDX */
  VME_ANNEE_MEDAILLE      D_YEAR,
  VME_CODE_LIEU_MEDAILLE  INTEGER,                /* a CON_IDX */
  CONSTRAINT PK_VINS_MEDAILLES PRIMARY KEY (VME_IDX)
);

/* Column order is relied on: rows are inserted without a column list. */
CREATE TABLE VINS_NOTES (
  VNOT_IDX        INTEGER NOT NULL,
  VNOT_CODE_VIN   INTEGER,
  VNOT_CODE_NOTE  INTEGER,                        /* a NOT_IDX */
  VNOT_NOTE       VARCHAR(80),
  CONSTRAINT PK_VINS_NOTES PRIMARY KEY (VNOT_IDX)
);

CREATE TABLE PRODUCTEURS (
  PRO_IDX               INTEGER NOT NULL,
  PRO_NOM               VARCHAR(400),
  PRO_ADRESSE1          VARCHAR(400),
  PRO_ADRESSE2          VARCHAR(400),
  PRO_CP                VARCHAR(80),
  PRO_VILLE             VARCHAR(400),
  PRO_CODE_PAYS         INTEGER,
  PRO_CODE_REGION       INTEGER,
  PRO_CODE_SOUS_REGION  INTEGER,
  PRO_TEL               VARCHAR(120),
  PRO_FAX               VARCHAR(120),
  PRO_MAIL              VARCHAR(1000),
  PRO_WWW               VARCHAR(1000),
  PRO_INFO              D_MEMO,
  CONSTRAINT PK_PRODUCTEURS PRIMARY KEY (PRO_IDX)
);

/* Addresses and suppliers. ADR_CODE_PAYS (a PAY_IDX) feeds PAY_NOM of V_ADRESSES. */
CREATE TABLE ADRESSES (
  ADR_IDX          INTEGER NOT NULL,
  ADR_NOM          VARCHAR(400),
  ADR_PRENOM       VARCHAR(400),
  ADR_SOCIETE      VARCHAR(400),
  ADR_NOM_COMPLET  VARCHAR(1000),
  ADR_ADRESSE1     VARCHAR(400),
  ADR_ADRESSE2     VARCHAR(400),
  ADR_CP           VARCHAR(80),
  ADR_VILLE        VARCHAR(400),
  ADR_TEL1         VARCHAR(120),
  ADR_FAX          VARCHAR(120),
  ADR_PORT         VARCHAR(120),
  ADR_MAIL         VARCHAR(1000),
  ADR_WWW          VARCHAR(1000),
  ADR_COMMENTAIRE  D_MEMO,
  ADR_CODE_PAYS    INTEGER,
  CONSTRAINT PK_ADRESSES PRIMARY KEY (ADR_IDX)
);

/* Cellar plan: places, their columns, the size of each column (STOCK) and
   the bottles in its slots (STOCK_VIN). */
CREATE TABLE EMPLACEMENT (
  EMP_IDX  INTEGER NOT NULL,
  EMP_NOM  VARCHAR(400),
  CONSTRAINT PK_EMPLACEMENT PRIMARY KEY (EMP_IDX)
);

CREATE TABLE COLONNES (
  COL_NUM               INTEGER NOT NULL,
  COL_CODE_EMPLACEMENT  INTEGER,
  COL_NOM               VARCHAR(400),
  COL_POSITION          INTEGER,
  COL_FORMAT            VARCHAR(40),              /* 'CROIX', 'CRXINVERSE' or a plain grid */
  CONSTRAINT PK_COLONNES PRIMARY KEY (COL_NUM)
);

CREATE TABLE STOCK (
  STOCK_COLONNE  INTEGER,
  STOCK_X        INTEGER,
  STOCK_Y        INTEGER
);

/* SV_CODE_VIN below 1 marks a slot that holds no wine (-1 survives the clean-up). */
CREATE TABLE STOCK_VIN (
  SV_CODE_VIN   INTEGER,
  SV_COLONNE    INTEGER,
  SV_REPAIRE_X  INTEGER,
  SV_REPAIRE_Y  INTEGER
);

CREATE TABLE CUVEES (
  CUV_IDX  INTEGER NOT NULL,
  CUV_NOM  VARCHAR(400),
  CONSTRAINT PK_CUVEES PRIMARY KEY (CUV_IDX)
);
