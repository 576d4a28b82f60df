#!/usr/bin/python3
"""A local FTP server for tests: one account, a root folder, every command
received appended to a log, chosen DELE answered 550 and STOR 553, optional
slow uploads, optional TLS with a new self-signed certificate for 127.0.0.1.
Prints its port on the first line; stops by itself."""
import argparse
import datetime
import ipaddress
import os
import threading

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler, TLS_DTPHandler, TLS_FTPHandler
from pyftpdlib.servers import FTPServer


def self_signed(cert_path):
    """A key and a self-signed certificate for 127.0.0.1; the certificate is
    written to cert_path, the key and the certificate to cert_path + ".key"."""
    from cryptography import x509
    from cryptography.hazmat.primitives import hashes, serialization
    from cryptography.hazmat.primitives.asymmetric import ec
    from cryptography.x509.oid import NameOID

    key = ec.generate_private_key(ec.SECP256R1())
    name = x509.Name([x509.NameAttribute(NameOID.COMMON_NAME, "127.0.0.1")])
    now = datetime.datetime.now(datetime.timezone.utc)
    cert = (
        x509.CertificateBuilder()
        .subject_name(name)
        .issuer_name(name)
        .public_key(key.public_key())
        .serial_number(x509.random_serial_number())
        .not_valid_before(now - datetime.timedelta(days=1))
        .not_valid_after(now + datetime.timedelta(days=2))
        .add_extension(x509.SubjectAlternativeName([x509.IPAddress(ipaddress.ip_address("127.0.0.1"))]), False)
        .add_extension(x509.BasicConstraints(ca=True, path_length=None), True)
        .sign(key, hashes.SHA256())
    )
    pem = cert.public_bytes(serialization.Encoding.PEM)
    with open(cert_path, "wb") as f:
        f.write(pem)
    both = cert_path + ".key"
    with os.fdopen(os.open(both, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600), "wb") as f:
        f.write(key.private_bytes(serialization.Encoding.PEM, serialization.PrivateFormat.PKCS8,
                                  serialization.NoEncryption()))
        f.write(pem)
    return both


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--root", required=True)
    p.add_argument("--log", required=True)
    p.add_argument("--user", default="uploader")
    p.add_argument("--password", default="secret")
    # NAME or NAME:CODE; DELE is refused with 550, STOR with 553 unless CODE says.
    p.add_argument("--refuse-dele", action="append", default=[])
    p.add_argument("--refuse-stor", action="append", default=[])
    p.add_argument("--slow", action="store_true", help="uploads at 64 bytes a second")
    p.add_argument("--tls-cert", help="offer TLS; the new certificate is written to this file")
    p.add_argument("--lifetime", type=float, default=60)
    a = p.parse_args()

    auth = DummyAuthorizer()
    auth.add_user(a.user, a.password, a.root, perm="elradfmw")

    base = FTPHandler
    if a.tls_cert:
        base = TLS_FTPHandler
        base.certfile = self_signed(a.tls_cert)
        class HandshakingDTP(TLS_DTPHandler):
            # pyftpdlib 1.5.7 drops a data connection whose TLS handshake starts
            # before the transfer command (curl's does): keep it while accepting.
            def readable(self):
                return getattr(self, "_ssl_accepting", False) or super().readable()

        base.dtp_handler = HandshakingDTP

    class Recording(base):
        def pre_process_command(self, line, cmd, arg):
            with open(a.log, "a") as f:
                f.write((cmd + " " + arg).strip() + "\n")
            name = (arg or "").lstrip("/")
            refusals = {"DELE": a.refuse_dele, "STOR": a.refuse_stor}.get(cmd, [])
            for refusal in refusals:
                target, _, code = refusal.partition(":")
                if name == target:
                    self.respond((code or ("550" if cmd == "DELE" else "553")) + " Refused.")
                    return
            super().pre_process_command(line, cmd, arg)

    Recording.authorizer = auth
    Recording.auth_failed_timeout = 0.1
    Recording.passive_ports = None
    if a.slow:
        dtp = ThrottledDTPHandler
        dtp.read_limit = 64
        Recording.dtp_handler = dtp

    server = FTPServer(("127.0.0.1", 0), Recording)
    print(server.socket.getsockname()[1], flush=True)
    threading.Timer(a.lifetime, server.close_all).start()
    server.serve_forever(timeout=0.2, blocking=True, handle_exit=True)


if __name__ == "__main__":
    main()
