procedure WineBandBeforePrint;
begin
  WindowStart := 0;
  WindowEnd := 0;
end;
