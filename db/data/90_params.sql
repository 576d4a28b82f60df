/* The parameter row (DBVERSION is set by the build from the schema text)
   and the captions of the custom fields. */
INSERT INTO P_PARAM (DBVERSION, VIN_DEMO_MAXIDX) VALUES (NULL, 0);
INSERT INTO CHAMPS_PERSO (CP_NOM1, CP_NOM2, CP_NOM3, CP_NOM4)
  VALUES ('Libre 1', 'Libre 2', 'Libre 3', 'Libre 4');
