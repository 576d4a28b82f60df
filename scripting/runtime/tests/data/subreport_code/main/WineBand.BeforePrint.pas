procedure WineBandBeforePrint;
begin
  Wines := Wines + 1;
end;
