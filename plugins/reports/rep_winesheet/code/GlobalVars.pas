procedure GlobalVars;
var
  ThisYear: Integer;
  WindowStart: Integer;
  WindowEnd: Integer;
begin
end;
