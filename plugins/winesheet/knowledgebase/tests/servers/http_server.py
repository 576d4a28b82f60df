#!/usr/bin/python3
"""A local knowledge-base web server for tests. Answers the endpoints from
the small pages below; some search texts choose a failure. Every request
line is appended to a log (with --headers, followed by the request's cache
and agent headers, one "Name: value" line each). Prints its port on the
first line; stops by itself."""
import argparse
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, urlparse


def page(*lines):
    return ("<html><body><p>" + "<br>".join(lines) + "</p></body></html>").encode("utf-8")


WINES = page(
    "VIN_IDX;VIN_DOMAINE_CHATEAU;VIN_CUVEE;VIN_MILLESIME;VIN_CODE_PAYS;VIN_CODE_REGION;VIN_CODE_APPELLATION;"
    "VIN_CODE_TYPE_ALCOOL;VIN_CODE_CLASSEMENT;VIN_CODE_PRODUCTEUR;VIN_VALEUR_ACTUELLE;VIN_BOIRE_DEBUT;"
    "VIN_CODE_MEDAILLE;PAY_NOM;REG_NOM;APP_NOM_APPELLATION;PRO_NOM;TAL_TYPE",
    "9001;Domaine de la Source;Vieilles Vignes;2015;1;2;999999;1;2;777;12,5;2020;x7;France;Beaujolais;;Web Producer;Rouge",
    "9002;Clos du Web;;2018;;;;;;;;;;;;;;",
)
VARIETIES = page(
    "VCE_IDX;VCE_CODE_VIN;CEP_NOM;VCE_CODE_CEPAGE;VCE_POURCENTAGE",
    "1;9001;Merlot;2;60,5",
    "2;9001;Cabernet Franc;3;",
    "3;9001;Unknown grape;;40",
    "4;9001;Ghost grape;99999;10",
)
PRODUCER = page(
    "PRO_IDX;PRO_NOM;PRO_VILLE;PRO_CODE_PAYS;PRO_CODE_REGION;PRO_CODE_SOUS_REGION;Rec_Id",
    "777;Web Producer;Villefranche;1;123456;5;42",
)
EMPTY = b"<html><body>  </body></html>"


class Handler(BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def answer(self, status, body):
        self.send_response(status)
        self.send_header("Content-Type", "text/html; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        with open(self.server.log, "a") as f:
            f.write(self.path + "\n")
            if self.server.headers:
                for name in ("Cache-Control", "Pragma", "User-Agent"):
                    for value in self.headers.get_all(name) or []:
                        f.write(name + ": " + value + "\n")
        url = urlparse(self.path)
        s = parse_qs(url.query).get("s", [""])[0]
        if url.path == "/bdd/find.php":
            if s == "missing":
                return self.answer(404, b"<html><body>VIN_IDX;VIN_DOMAINE_CHATEAU<br>1;Error page</body></html>")
            if s == "broken":
                return self.answer(500, b"<html><body>VIN_IDX;VIN_DOMAINE_CHATEAU<br>1;Error page</body></html>")
            if s == "sleepy":
                time.sleep(5)
                return self.answer(200, WINES)
            if s == "gigantic":
                return self.answer(200, b"<html><body>" + b"x" * (6 << 20) + b"</body></html>")
            if s == "nothing":
                return self.answer(200, EMPTY)
            return self.answer(200, WINES)
        if url.path == "/bdd/getcepage.php":
            return self.answer(200, VARIETIES)
        if url.path == "/bdd/getprod.php":
            return self.answer(200, PRODUCER)
        if url.path in ("/bdd/add", "/bdd/addcep", "/bdd/addprod"):
            return self.answer(200, b"ok")
        return self.answer(404, b"not found")


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--log", required=True)
    p.add_argument("--lifetime", type=float, default=60)
    p.add_argument("--headers", action="store_true")
    a = p.parse_args()
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    server.log = a.log
    server.headers = a.headers
    print(server.server_address[1], flush=True)
    threading.Timer(a.lifetime, server.shutdown).start()
    server.serve_forever(poll_interval=0.2)


if __name__ == "__main__":
    main()
