/* Domains shared by the tables.
   Every text column is CHARACTER SET NONE (the database default) and holds
   UTF-8 bytes: a character takes up to four bytes, so VARCHAR sizes below are
   byte counts chosen for the longest real value times four, rounded up.
   Money is NUMERIC(18,4): four decimals keep average prices exact enough and
   18 digits hold any cellar's total value. */

CREATE DOMAIN D_FLAG AS SMALLINT DEFAULT 0;      /* *_DEFAUT: 1 = row the system needs */
CREATE DOMAIN D_OUI_NON AS CHAR(1);              /* 'O' yes, 'N' no, NULL unknown */
CREATE DOMAIN D_MONEY AS NUMERIC(18,4);
CREATE DOMAIN D_YEAR AS INTEGER;                 /* a calendar year, 0 = not given */
CREATE DOMAIN D_MEMO AS BLOB SUB_TYPE TEXT SEGMENT SIZE 2048;
