/* Selectable procedures; each answers one row. Their work runs when the
   caller fetches that row, so callers must fetch it before committing. */

SET TERM ^ ;

/* Recomputes a wine's bottles in, bottles out and stock from its purchases
   and exits, stores them in VINS and answers them. The average purchase
   price is stored with them (the figure of V_CALC_VALEUR_MOYENNE, 0 without
   a priced purchase), and becomes the current value of a wine that has
   none (NULL or 0), so no stored value goes stale after a purchase, an exit
   or a deletion. The view is not read here: a procedure that depended on it
   would stop the upgrade from replacing it.
   Pre-orders (purchases dated after today) count as bottles in and in
   stock: the bottles are bought, the grid tells them apart by their date,
   and a stored stock that left them out would go stale on the day they
   arrive, since nothing recomputes it then. Purchases without a date count
   too. An unknown wine answers R_ENTREES = -1 and changes nothing. */
CREATE OR ALTER PROCEDURE SPU_VINS_CALCUL_STOCK (P_VIN_IDX INTEGER)
RETURNS (R_QTE INTEGER, R_ENTREES INTEGER, R_SORTIES INTEGER)
AS
DECLARE VARIABLE V_MOYENNE NUMERIC(18,4);
BEGIN
  R_QTE = 0;
  R_ENTREES = -1;
  R_SORTIES = 0;
  IF (EXISTS (SELECT 1 FROM VINS WHERE VIN_IDX = :P_VIN_IDX)) THEN
  BEGIN
    SELECT COALESCE(SUM(ENT_QTE), 0) FROM ENTREES
      WHERE ENT_CODE_VIN = :P_VIN_IDX INTO :R_ENTREES;
    SELECT COALESCE(SUM(SOR_QTE), 0) FROM SORTIES
      WHERE SOR_CODE_VIN = :P_VIN_IDX INTO :R_SORTIES;
    R_QTE = R_ENTREES - R_SORTIES;
    SELECT CAST(SUM(ENT_PRIX_ACHAT * ENT_QTE) / NULLIF(SUM(ENT_QTE), 0) AS NUMERIC(18,4)) FROM ENTREES
      WHERE ENT_CODE_VIN = :P_VIN_IDX AND ENT_PRIX_ACHAT IS NOT NULL AND ENT_QTE > 0
      INTO :V_MOYENNE;
    UPDATE VINS SET VIN_QTE = :R_QTE, VIN_ENTREES = :R_ENTREES, VIN_SORTIES = :R_SORTIES,
        VIN_VALEUR_MOYENNE = COALESCE(:V_MOYENNE, 0),
        VIN_VALEUR_ACTUELLE = CASE WHEN COALESCE(VIN_VALEUR_ACTUELLE, 0) = 0
                                   THEN COALESCE(:V_MOYENNE, VIN_VALEUR_ACTUELLE)
                                   ELSE VIN_VALEUR_ACTUELLE END
      WHERE VIN_IDX = :P_VIN_IDX;
  END
  SUSPEND;
END^

/* Deletes a wine with every row that belongs to it. RETOUR 1 when the wine
   existed, 0 otherwise; an error propagates so the caller rolls back. */
CREATE OR ALTER PROCEDURE SPU_VINS_DELETE (P_VIN_IDX INTEGER)
RETURNS (RETOUR INTEGER)
AS
BEGIN
  RETOUR = 0;
  IF (EXISTS (SELECT 1 FROM VINS WHERE VIN_IDX = :P_VIN_IDX)) THEN
  BEGIN
    DELETE FROM VINS_AMIS WHERE VAM_CODE_VIN = :P_VIN_IDX
      OR VAM_SORTIE_IDX IN (SELECT SOR_IDX FROM SORTIES WHERE SOR_CODE_VIN = :P_VIN_IDX);
    DELETE FROM VINS_NOTES WHERE VNOT_CODE_VIN = :P_VIN_IDX;
    DELETE FROM VINS_CEPAGES WHERE VCE_CODE_VIN = :P_VIN_IDX;
    DELETE FROM VINS_MEDAILLES WHERE VME_CODE_VIN = :P_VIN_IDX;
    DELETE FROM SORTIES WHERE SOR_CODE_VIN = :P_VIN_IDX;
    DELETE FROM ENTREES WHERE ENT_CODE_VIN = :P_VIN_IDX;
    DELETE FROM STOCK_VIN WHERE SV_CODE_VIN = :P_VIN_IDX;
    DELETE FROM VINS WHERE VIN_IDX = :P_VIN_IDX;
    RETOUR = 1;
  END
  SUSPEND;
END^

/* Deletes an exit with its friends' rows and recomputes the wine's stock.
   RETOUR 1 when the exit existed, 0 otherwise. */
CREATE OR ALTER PROCEDURE SPU_SORTIES_SUPPRIMER (P_SOR_IDX INTEGER)
RETURNS (RETOUR INTEGER)
AS
DECLARE VARIABLE V_VIN INTEGER;
DECLARE VARIABLE V_QTE INTEGER;
DECLARE VARIABLE V_IN INTEGER;
DECLARE VARIABLE V_OUT INTEGER;
BEGIN
  RETOUR = 0;
  IF (EXISTS (SELECT 1 FROM SORTIES WHERE SOR_IDX = :P_SOR_IDX)) THEN
  BEGIN
    SELECT SOR_CODE_VIN FROM SORTIES WHERE SOR_IDX = :P_SOR_IDX INTO :V_VIN;
    DELETE FROM VINS_AMIS WHERE VAM_SORTIE_IDX = :P_SOR_IDX;
    DELETE FROM SORTIES WHERE SOR_IDX = :P_SOR_IDX;
    IF (V_VIN IS NOT NULL) THEN
      SELECT R_QTE, R_ENTREES, R_SORTIES FROM SPU_VINS_CALCUL_STOCK (:V_VIN)
        INTO :V_QTE, :V_IN, :V_OUT;
    RETOUR = 1;
  END
  SUSPEND;
END^

/* A text as searches compare it (with COLLATE UNICODE_CI_AI): the bytes of a
   NONE column read as UTF-8, or, when they are not UTF-8 (text written by
   another program), as Windows-1252, else as Latin-1, so no row makes a
   search fail; the ligatures oe and ae spelled out. */
CREATE OR ALTER PROCEDURE SPU_TEXTE_PLIER (P_TEXTE VARCHAR(8191) CHARACTER SET NONE)
RETURNS (R_TEXTE VARCHAR(8191) CHARACTER SET UTF8)
AS
BEGIN
  BEGIN
    R_TEXTE = CAST(P_TEXTE AS VARCHAR(8191) CHARACTER SET UTF8);
    WHEN ANY DO
    BEGIN
      BEGIN
        R_TEXTE = CAST(CAST(P_TEXTE AS VARCHAR(8191) CHARACTER SET WIN1252) AS VARCHAR(8191) CHARACTER SET UTF8);
        WHEN ANY DO
          R_TEXTE = CAST(CAST(P_TEXTE AS VARCHAR(8191) CHARACTER SET ISO8859_1) AS VARCHAR(8191) CHARACTER SET UTF8);
      END
    END
  END
  R_TEXTE = REPLACE(REPLACE(REPLACE(REPLACE(R_TEXTE, _UTF8 x'C593', 'oe'), _UTF8 x'C592', 'OE'),
                    _UTF8 x'C3A6', 'ae'), _UTF8 x'C386', 'AE');
  SUSPEND;
END^

SET TERM ; ^
